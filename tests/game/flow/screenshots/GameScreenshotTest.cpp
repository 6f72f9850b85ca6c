// The shipped scenes as the player sees them, on the real renderer under Xvfb: the loading
// scene waiting for consent, the first level's build screen with its HUD, and a run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/flow/GameShotFixture.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/parts/Car.h"

namespace {

class GameShot : public GameShotFixture {
 protected:
  /// The colour at the middle of an interface element.
  static engine::Vec4 ColourAt(const engine::TexturePtr& image, const std::string& path) {
    const Vec2 at = AtUi(path);
    return image->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  static bool Near(engine::Vec4 a, engine::Vec4 b, float tolerance = 0.12f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
  }
  /// Puts a frame ahead of the preset boxes of the first level, as a player's first move.
  static void PlaceFrame() {
    auto* tpl = engine::Resources::Load<engine::Template>("prefabs/parts/Frame0");
    ASSERT_NE(tpl, nullptr);
    ASSERT_NE(Grid::PlacePartToCell({1, -1}, *tpl->root(), false), nullptr);
  }
};

// A first start: the title and the status line over the loading scene's backdrop, the consent
// pop-up in front of them while the game scene waits.
TEST_F(GameShot, TheLoadingSceneWaitsForConsent) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  ASSERT_NE(OpenLoading(), nullptr);
  Step(10);
  EXPECT_EQ(ActiveSceneName(), "Loading");
  engine::TexturePtr image = Shoot("loading.png");
  ASSERT_TRUE(image);
  // The pop-up's accept button in front, green.
  const engine::Vec4 accept = ColourAt(image, "PrivacyPolicy/Panel/Accept");
  EXPECT_TRUE(accept.g > accept.r + 0.3f && accept.g > accept.b + 0.2f) << testing::PrintToString(accept);
}

// The first level's build screen: the vehicle's preset boxes and a frame on the grid, the merge
// zone with the hand-out, the level label at the top and the green launch button bottom right.
TEST_F(GameShot, TheFirstLevelsBuildScreenWithItsHud) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  GiveConsent();
  ASSERT_TRUE(LoadIntoGame());
  Step(3);
  PlaceFrame();
  Step(3);
  engine::TexturePtr image = Shoot("build_screen.png");
  ASSERT_TRUE(image);
  EXPECT_TRUE(Near(ColourAt(image, "Game/HUD/Launch"), {0.3f, 0.8f, 0.35f, 1}))
      << testing::PrintToString(ColourAt(image, "Game/HUD/Launch"));
  auto* label = Find("Game/HUD/LevelText")->GetComponent<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Level 1");
}

// A run two seconds in: the vehicle on the first level's road seen by the run camera, the
// restart button and the progress bar in place of the launch button.
TEST_F(GameShot, ARunOnTheFirstLevel) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  GiveConsent();
  ASSERT_TRUE(LoadIntoGame());
  Step(3);
  PlaceFrame();
  Step();
  Click("Game/HUD/Launch");
  ASSERT_TRUE(GameManager::GameStarted);
  pointer->Press({270, 400}).Hold(119).Release();
  engine::TexturePtr image = Shoot("run.png");
  ASSERT_TRUE(image);
  EXPECT_TRUE(Near(ColourAt(image, "Game/HUD/Restart"), {0.98f, 0.68f, 0.25f, 1}))
      << testing::PrintToString(ColourAt(image, "Game/HUD/Restart"));
  ASSERT_NE(Car::Instance(), nullptr);
}

}  // namespace
