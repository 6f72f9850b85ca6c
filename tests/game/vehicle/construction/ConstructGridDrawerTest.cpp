/*
 * Checks what the grid drawer queues for a camera, by reading that camera's last draw list under a
 * null renderer. The fixture builds a zone of 5 × 3 cells and a drawer; a test steps a frame and
 * counts the tiles, which are queued anew in each frame. The run flag and the current level are
 * static state of `GameManager`, and either can silence the drawer.
 */
#include <algorithm>
#include <vector>

#include "ConstructionFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "game/vehicle/construction/ConstructGridDrawer.h"

using engine::Object;

namespace {

class GridDrawer : public ConstructionFixture {
 protected:
  void SetUp() override {
    // The same runtime with the null renderer.
    runner.reset();
    engine::RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(engine::RenderModule());
    runner = std::make_unique<engine::HeadlessRunner>(options);
    BuildScene(0, 5, 3, 0);  // columns -2 … 2, rows -1 … 1
    drawer = Object::Create("GridDrawer")->AddComponent<ConstructGridDrawer>();
  }
  engine::Camera* MakeCamera(const char* name, float x) {
    Object* o = Object::Create(name);
    o->transform().SetPosition({x, 0, -10});
    return o->AddComponent<engine::Camera>();
  }
  // A tile is told from other items by having no renderer and the drawer's own mesh. No list at
  // all gives an empty result too, the same as a list without tiles.
  std::vector<engine::Mat4> Tiles(const engine::Camera& cam) const {
    std::vector<engine::Mat4> out;
    const engine::DrawList* list = engine::Graphics::LastDrawList(cam);
    if (!list)
      return out;
    for (const auto* items : {&list->beforeOpaque, &list->opaque, &list->transparent})
      for (const engine::DrawItem& item : *items)
        if (!item.renderer && item.mesh == drawer->mesh.get()) out.push_back(item.matrix);
    return out;
  }
  ConstructGridDrawer* drawer = nullptr;
};

TEST_F(GridDrawer, QueuesOneTilePerZoneCellForEveryCamera) {
  grid->cellSize = 1.5f;
  engine::Camera* a = MakeCamera("CamA", 0);
  engine::Camera* b = MakeCamera("CamB", 1);
  Step();
  for (engine::Camera* cam : {a, b}) {
    auto tiles = Tiles(*cam);
    ASSERT_EQ(tiles.size(), 15u) << cam->name();
    std::vector<engine::Vec3> positions;
    // Column 3 of the matrix is the translation. With cells of 1.5 the corner cell (-2, -1) lies
    // at (-3, -1.5) and (2, 1) at (3, 1.5).
    for (const auto& m : tiles) positions.emplace_back(m[3]);
    // The corner cells (the list sorts by depth, so the queue order is not visible here).
    EXPECT_NE(std::find(positions.begin(), positions.end(), engine::Vec3(-3, -1.5f, 0)), positions.end());
    EXPECT_NE(std::find(positions.begin(), positions.end(), engine::Vec3(3, 1.5f, 0)), positions.end());
  }
  // Nothing persists: another frame queues the same 15, not 30.
  Step();
  EXPECT_EQ(Tiles(*a).size(), 15u);
}

TEST_F(GridDrawer, DrawsNothingOnceTheRunStartsOrWithoutALevel) {
  engine::Camera* cam = MakeCamera("Cam", 0);
  Step();
  ASSERT_EQ(Tiles(*cam).size(), 15u);
  GameManager::GameStarted = true;
  Step();
  EXPECT_EQ(Tiles(*cam).size(), 0u);
  // The drawer stays enabled: it skips drawing and does not switch itself off.
  EXPECT_TRUE(drawer->isActiveAndEnabled());
  // Cleared first, so the last check rests on the missing level alone.
  GameManager::GameStarted = false;
  GameManager::CurrentLevel.Reset();
  Step();
  EXPECT_EQ(Tiles(*cam).size(), 0u);
}

TEST_F(GridDrawer, StopsListeningWhenSwitchedOff) {
  engine::Camera* cam = MakeCamera("Cam", 0);
  drawer->SetEnabled(false);
  Step();
  EXPECT_EQ(Tiles(*cam).size(), 0u);
  drawer->SetEnabled(true);
  Step();
  EXPECT_EQ(Tiles(*cam).size(), 15u);
}

}  // namespace
