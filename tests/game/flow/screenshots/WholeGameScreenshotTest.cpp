// The game as a player meets it in the desktop window it opens, on the real renderer under Xvfb:
// the first level's build screen, the map, a run on a middle level, a vehicle thrown apart by its
// explosive box, and the level-end screen after a win.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/render/Texture.h"
#include "game/flow/GameManager.h"
#include "game/levels/track/SplineProgress.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/parts/Car.h"
#include "game/vehicle/parts/TntPart.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/flow/GameShotFixture.h"

namespace {

// The game in the desktop window the game opens (1280 × 720, landscape).
class DesktopShot : public GameShotFixture {
 protected:
  engine::EngineModule Renderer() override {
    engine::RenderOptions o = engine::testing::WindowOptions();
    o.width = 1280;
    o.height = 720;
    return engine::RenderModule(o);
  }
};

class WholeGameShot : public DesktopShot {
 protected:
  /// A returning player whose last finished level is `finished` (three stars on each), with the
  /// map's own windows shut; the game scene comes up on the map.
  void ReturningPlayer(int finished) {
    GiveConsent();
    engine::Preferences::SetInt("MaxLevel", finished);
    engine::Preferences::SetInt("CurrentLevel", finished);
    engine::Preferences::SetInt("AnimatedLevel", finished);
    engine::Preferences::SetInt("PassDay", 7);
    for (int level = 1; level <= 12; ++level) engine::Preferences::SetInt("GiftAdded" + std::to_string(level), 1);
    for (int i = 0; i < finished; ++i) engine::Preferences::SetInt("LevelFinish" + std::to_string(i), 3);
  }
  /// From the map into the level its continue button offers, up to the build screen.
  void ContinueFromTheMap() {
    ASSERT_TRUE(StepUntil([] { return Shown("Map/MapCanvas/Continue"); }, 3.0f));
    StepSeconds(1.5f);  // the camera's glide
    Click("Map/MapCanvas/Continue");
    ASSERT_TRUE(StepUntil([] { return Shown("Game") && !Shown("Map"); }, 3.0f));
    Step(3);  // the level's first frame, then its start-up
  }
  /// The player's parts of the later levels: a frame ahead of the preset boxes, a level-2
  /// propeller behind them.
  static void PlaceParts(engine::Vec2i frame) {
    for (const auto& [path, cell] : {std::pair<const char*, engine::Vec2i>{"prefabs/parts/Frame0", frame},
                                     {"prefabs/parts/Propeller2", {-2, 0}}}) {
      auto* tpl = engine::Resources::Load<engine::Template>(path);
      ASSERT_NE(tpl, nullptr) << path;
      ASSERT_NE(Grid::PlacePartToCell(cell, *tpl->root(), false), nullptr) << path;
    }
  }
  /// Launches and holds the drive for `seconds`, the pointer on an empty part of the screen.
  void LaunchAndDrive(float seconds) {
    Click("Game/HUD/Launch");
    ASSERT_TRUE(GameManager::GameStarted);
    pointer->Press({640, 300}).Hold(static_cast<int>(seconds * 60)).Release();
  }
};

// Level 6 three seconds in: the run camera behind the vehicle on the widened road between the
// decor, coins ahead, the progress bar part filled.
TEST_F(WholeGameShot, ARunOnAMiddleLevel) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  ReturningPlayer(5);
  ASSERT_TRUE(LoadIntoGame());
  ContinueFromTheMap();
  ASSERT_EQ(GameManager::CurrentLevelID, 5);
  PlaceParts({2, 0});
  Step();
  LaunchAndDrive(3.0f);
  EXPECT_GT(SplineProgress::Progress, 0.2f) << "the vehicle is under way";
  ASSERT_TRUE(Shoot("run_middle_level.png"));
}

// Level 11's explosive box goes off a second into the run: the parts beside it are thrown off
// and the vehicle comes apart on the road.
TEST_F(WholeGameShot, TheVehicleComesApart) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  ReturningPlayer(10);
  ASSERT_TRUE(LoadIntoGame());
  ContinueFromTheMap();
  ASSERT_EQ(GameManager::CurrentLevelID, 10);
  PlaceParts({2, 0});
  Step();
  LaunchAndDrive(1.0f);
  auto* tnt = engine::Object::FindComponent<TntPart>();
  ASSERT_NE(tnt, nullptr) << "level 11's explosive box";
  Part* frame = Grid::PartAt({2, 0});
  ASSERT_NE(frame, nullptr);
  const float gapBefore = glm::length(frame->transform().position() - tnt->transform().position());
  tnt->Explosion();
  Step(24);
  EXPECT_TRUE(tnt->Exploded());
  EXPECT_GT(glm::length(frame->transform().position() - tnt->transform().position()), gapBefore + 0.5f)
      << "the frame beside the box was thrown off";
  ASSERT_TRUE(Shoot("vehicle_breaking.png"));
}

// The first level won with three stars: the level-end window over the road, three stars lit,
// the level's money and the "no thanks" and rewarded buttons.
TEST_F(WholeGameShot, TheLevelEndScreenAfterAWin) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  GiveConsent();
  ASSERT_TRUE(LoadIntoGame());
  Step(3);
  // The first level's vehicle from its hand-out: a frame ahead, two propellers merged behind.
  const int frame = MergeCellWith("Frame");
  ASSERT_GE(frame, 0);
  Drag(AtMerge(frame), AtWorld(Grid::Instance()->transform().TransformPoint(Grid::CellToWorld({1, 0}))));
  const int first = MergeCellWith("Propeller0");
  const int second = MergeCellWith("Propeller0", first);
  ASSERT_GE(second, 0);
  Drag(AtMerge(first), AtMerge(second));
  if (Shown("Game/HUD/NewPart/NewPartWindow")) Click("Game/HUD/NewPart/NewPartWindow/Continue");
  const int propeller = MergeCellWith("Propeller1");
  ASSERT_GE(propeller, 0);
  Drag(AtMerge(propeller), AtWorld(Grid::Instance()->transform().TransformPoint(Grid::CellToWorld({-2, 0}))));
  int stars = 0;
  GameManager::OnLevelEnd.Add([&stars](int s) { stars = s; });
  Click("Game/HUD/Launch");
  ASSERT_TRUE(GameManager::GameStarted);
  pointer->Press({640, 300});
  for (int i = 0; i < 60 * 60 && stars == 0; ++i) pointer->Hold(1);
  pointer->Release();
  ASSERT_EQ(stars, 3);
  const std::string noThanks = "LevelEndScreen/Canvas/Window/Panel/MoneyStuff/NoThanks";
  ASSERT_TRUE(StepUntil([&] { return Shown(noThanks); }, 5.0f));
  StepSeconds(0.5f);
  ASSERT_TRUE(Shoot("level_end.png"));
}

// The first level's build screen in the desktop window: the vehicle, the merge zone with the
// hand-out, the shop row and the launch button all inside the window.
TEST_F(DesktopShot, TheFirstLevelsBuildScreen) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  GiveConsent();
  ASSERT_TRUE(LoadIntoGame());
  Step(3);
  engine::TexturePtr image = Shoot("desktop_build_screen.png");
  ASSERT_TRUE(image);
  for (const char* path : {"Game/HUD/Launch", "Game/HUD/Shop/ShopFrame", "Game/HUD/Shop/ShopRocket"}) {
    const Vec2 at = AtUi(path);
    EXPECT_TRUE(at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720) << path << " at " << at.x << ", " << at.y;
  }
}

// The map in the desktop window after four levels: the continue button offers level 5, and the
// balance and fuel panels leave the settings and debug buttons above them free to click.
TEST_F(WholeGameShot, TheMap) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  ReturningPlayer(4);
  ASSERT_TRUE(LoadIntoGame());
  StepSeconds(2.0f);
  ASSERT_TRUE(Shoot("desktop_map.png"));
  EXPECT_EQ(Find("Map/MapCanvas/Continue/Label")->GetComponent<engine::Text>()->text, "Level 5");
  // Screen rectangles from the corners (bottom-left, top-right) of each element.
  const auto apart = [](const std::string& a, const std::string& b) {
    Vec3 ca[4], cb[4];
    Find(a)->GetComponent<engine::RectTransform>()->GetWorldCorners(ca);
    Find(b)->GetComponent<engine::RectTransform>()->GetWorldCorners(cb);
    return ca[2].x <= cb[0].x || cb[2].x <= ca[0].x || ca[2].y <= cb[0].y || cb[2].y <= ca[0].y;
  };
  EXPECT_TRUE(apart("Map/MapCanvas/SettingsButton", "Map/MapCanvas/Balance"));
  EXPECT_TRUE(apart("Map/MapCanvas/Debug", "Map/MapCanvas/Energy"));
}

}  // namespace

namespace {

// The desktop window made larger by the player: the frame follows the window's new size and
// the interface its anchors (the launch button stays in the bottom right corner, the level's
// label at the top centre).
TEST_F(DesktopShot, TheInterfaceFollowsTheResizedWindow) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  GiveConsent();
  ASSERT_TRUE(LoadIntoGame());
  Step(3);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 1600, 900);
  ASSERT_TRUE(StepUntil([] { return engine::Graphics::screenWidth() == 1600; }, 2.0f))
      << "the game still draws at " << engine::Graphics::screenWidth() << " × " << engine::Graphics::screenHeight();
  Step(2);
  EXPECT_EQ(engine::Graphics::screenHeight(), 900);
  engine::TexturePtr image = Shoot("desktop_resized.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 1600);
  const Vec2 launch = AtUi("Game/HUD/Launch");
  EXPECT_GT(launch.x, 1600 - 250);
  EXPECT_LT(launch.y, 150) << "screen points count from the bottom";
  const Vec2 label = AtUi("Game/HUD/LevelText");
  EXPECT_NEAR(label.x, 800, 2);
  EXPECT_GT(label.y, 900 - 100);
}

}  // namespace
