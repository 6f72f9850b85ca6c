// The build screen drawn by the real renderer under Xvfb: the zone tiles, the preset boxes and
// the merge cells show where the scene puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LevelStartHarness.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

float Distance(Vec4 a, Vec4 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(BuildScreenScreenshot, TilesBoxesAndMergeCellsAppearWhereTheSceneSaysTheyStand) {
  GameManager::ResetStatics();
  Grid::ResetStatics();
  MergeGrid::ResetStatics();
  RegisterHarnessKinds();
  RuntimeOptions options;
  options.assetsPath = GAME_ASSETS_DIR;
  options.modules.push_back(SceneLoader::Module());
  options.modules.push_back(RenderModule(engine::testing::WindowOptions()));
  auto runner = std::make_unique<HeadlessRunner>(options);
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  Preferences::Open(std::make_unique<MemoryPreferenceStore>());
  ASSERT_NE(OpenBuildScreen(), nullptr);
  runner->Step(3);
  TexturePtr image = Graphics::ReadScreen();
  ASSERT_TRUE(image);
  image->SavePng(TEST_OUTPUT_DIR "/build_screen.png");
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  auto at = [&](Vec3 world) {
    Vec3 p = cam->WorldToScreenPoint(world);
    return image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  const Vec4 sky = cam->backgroundColor;
  const float cell = Grid::CellSize();
  // Outside the zone: the background. A free zone cell: the faint tile over it.
  EXPECT_LT(Distance(at({0, 2.2f * cell, 0}), sky), 0.06f);
  Vec4 tile = at({0, cell, 0});
  EXPECT_GT(Distance(tile, sky), 0.06f);
  EXPECT_GT(tile.r, sky.r);
  // Preset boxes at (-1, -1) and (1, -1): wooden, red above blue.
  for (float x : {-cell, cell}) {
    Vec4 box = at({x, -cell, 0});
    EXPECT_GT(box.r, box.b + 0.1f) << x;
  }
  // The last merge cell is empty: its dark pad, darker than the sky.
  MergeCell* last = MergeGrid::Cells().back().get();
  ASSERT_NE(last, nullptr);
  Vec4 pad = at(last->transform().position() + Vec3(0.4f, 0.4f, 0));
  EXPECT_LT(pad.r + pad.g + pad.b, sky.r + sky.g + sky.b - 0.5f);
  runner.reset();
  Preferences::Close();
  Resources::UnloadAll();
  GameManager::ResetStatics();
  Grid::ResetStatics();
  MergeGrid::ResetStatics();
}

}  // namespace
