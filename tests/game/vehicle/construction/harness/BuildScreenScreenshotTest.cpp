// The build screen drawn by the real renderer under Xvfb: the zone tiles, the preset boxes and
// the merge cells show where the scene puts them; a part being dragged follows the pointer in
// the refused colour over an occupied cell; a merge leaves the merged part and its burst.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "LevelStartHarness.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/PointerPicking.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/parts/Part.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

float Distance(Vec4 a, Vec4 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

void ResetStatics() {
  GameManager::ResetStatics();
  Part::ResetStatics();
  Grid::ResetStatics();
  MergeGrid::ResetStatics();
}

class BuildScreenShot : public ::testing::Test {
 protected:
  BuildScreenShot() {
    ResetStatics();
    RegisterHarnessKinds();
    RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(PhysicsModule());
    options.modules.push_back(Input::Module());
    options.modules.push_back(SceneLoader::Module());
    RenderOptions window = engine::testing::WindowOptions();
    window.width = 640;
    window.height = 360;
    options.modules.push_back(RenderModule(window));
    options.modules.push_back(PointerPicking::Module());
    runner = std::make_unique<HeadlessRunner>(options);
    pointer = std::make_unique<PointerScript>(*runner);
    // An empty store: the harness seeds its small construction, as an earlier run would have.
    Preferences::Open(std::make_unique<MemoryPreferenceStore>());
  }
  ~BuildScreenShot() override {
    pointer.reset();
    runner.reset();
    Preferences::Close();
    Resources::UnloadAll();
    ResetStatics();
  }
  void Open() {
    ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
    ASSERT_NE(OpenBuildScreen(), nullptr);
    runner->Step(3);
    cam = Camera::main();
    ASSERT_NE(cam, nullptr);
  }
  /// Reads the screen and writes it next to the test as `name`.
  TexturePtr Shoot(const std::string& name) {
    TexturePtr image = Graphics::ReadScreen();
    EXPECT_TRUE(image);
    if (image) image->SavePng(std::string(TEST_OUTPUT_DIR) + "/" + name);
    return image;
  }
  Vec2 Screen(Vec3 world) const {
    Vec3 p = cam->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  Vec4 Pixel(const TexturePtr& image, Vec3 world) const {
    Vec2 p = Screen(world);
    return image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static MergeCell* Cell(int i) { return MergeGrid::Cells()[static_cast<size_t>(i)].get(); }

  std::unique_ptr<HeadlessRunner> runner;
  std::unique_ptr<PointerScript> pointer;
  Camera* cam = nullptr;
};

TEST_F(BuildScreenShot, TilesBoxesAndMergeCellsAppearWhereTheSceneSaysTheyStand) {
  Open();
  TexturePtr image = Shoot("build_screen.png");
  ASSERT_TRUE(image);
  const Vec4 sky = cam->backgroundColor;
  const float cell = Grid::CellSize();
  // Outside the zone: the background. A free zone cell: the faint tile over it.
  EXPECT_LT(Distance(Pixel(image, {0, 2.2f * cell, 0}), sky), 0.06f);
  Vec4 tile = Pixel(image, {0, cell, 0});
  EXPECT_GT(Distance(tile, sky), 0.06f);
  EXPECT_GT(tile.r, sky.r);
  // Preset boxes at (-1, -1) and (1, -1): wooden, red above blue.
  for (float x : {-cell, cell}) {
    Vec4 box = Pixel(image, {x, -cell, 0});
    EXPECT_GT(box.r, box.b + 0.1f) << x;
  }
  // The last merge cell is empty: its dark pad, darker than the sky.
  MergeCell* last = MergeGrid::Cells().back().get();
  ASSERT_NE(last, nullptr);
  Vec4 pad = Pixel(image, last->transform().position() + Vec3(0.4f, 0.4f, 0));
  EXPECT_LT(pad.r + pad.g + pad.b, sky.r + sky.g + sky.b - 0.5f);
}

TEST_F(BuildScreenShot, APartBeingDraggedFollowsThePointerInTheRefusedColourOverAnOccupiedCell) {
  Open();
  // The top-level frame of merge cell 3, carried to the top-right free cell and on over the
  // explosive box at (1, 0) beneath it; the pointer stays a little above the box's centre.
  Part* frame = Cell(3)->Part();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->Level, 2);
  const float cell = Grid::CellSize();
  const Vec3 over(cell, 0.3f * cell, 0);
  pointer->Press(Screen(Cell(3)->transform().position())).MoveTo(Screen({cell, cell, 0})).Hold(2).MoveTo(Screen(over));
  pointer->Hold(30);
  ASSERT_TRUE(frame->Dragged());
  EXPECT_EQ(frame->PrevCheckPosCell(), Vec2i(1, 0));
  TexturePtr image = Shoot("build_screen_drag.png");
  ASSERT_TRUE(image);
  // Where the frame is carried: strongly red. Its own merge cell is left empty, dark.
  Vec4 carried = Pixel(image, over + Vec3(0, 0.3f * cell, 0));
  EXPECT_GT(carried.r, 0.8f) << carried.r << " " << carried.g << " " << carried.b;
  EXPECT_GT(carried.r, carried.g + 0.4f);
  Vec4 home = Pixel(image, Cell(3)->transform().position() + Vec3(0.4f, 0.4f, 0));
  EXPECT_LT(home.r + home.g + home.b, 1.0f);
  pointer->Release();
  EXPECT_EQ(Cell(3)->Part(), frame) << "dropped on a taken cell, it goes back";
}

TEST_F(BuildScreenShot, AMergeLeavesTheMergedPartAndItsBurstInTheTargetCell) {
  Open();
  // A second level-0 rocket beside the seeded one, then dropped onto it.
  auto* rocketKind = Resources::Load<PartType>("parts/types/Rocket");
  ASSERT_NE(rocketKind, nullptr);
  ASSERT_NE(MergeGrid::Instance()->SpawnPartToCell(*rocketKind->PartLevels()[0], Cell(5), false), nullptr);
  runner->Step(30);
  ASSERT_EQ(Cell(4)->Part()->Type(), rocketKind);
  const Vec2 target = Screen(Cell(4)->transform().position());
  pointer->Press(Screen(Cell(5)->transform().position())).MoveTo(target).Hold(2).Release();
  runner->Step(6);
  Part* merged = Cell(4)->Part();
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->Type(), rocketKind);
  EXPECT_EQ(merged->Level, 1);
  EXPECT_EQ(Cell(5)->Part(), nullptr);
  int sparks = 0;
  // The burst, not the driver's trail, which plays all along.
  for (auto* ps : Object::FindComponents<ParticleSystem>()) sparks += ps->isPlaying() && ps->object().name() == "MergeBurst";
  EXPECT_EQ(sparks, 1);
  TexturePtr image = Shoot("build_screen_merged.png");
  ASSERT_TRUE(image);
  // The emptied cell shows its dark pad again; the merged rocket stands in the target cell.
  Vec4 emptied = Pixel(image, Cell(5)->transform().position() + Vec3(0.4f, 0.4f, 0));
  EXPECT_LT(emptied.r + emptied.g + emptied.b, 1.0f);
  const Vec4 sky = cam->backgroundColor;
  EXPECT_GT(Distance(Pixel(image, Cell(4)->transform().position()), sky), 0.2f);
}

}  // namespace
