// The shipped game scene drawn by the real renderer: the build screen of the first level with
// the part shop and the tutorial hand over the first merge, and the map's settings window.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture.h"
#include "game/flow/ui/TutorialHand.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/flow/GameShotFixture.h"

using namespace engine;

namespace {

class BuildExtrasShot : public GameShotFixture {
 protected:
  bool OpenGame() {
    if (Graphics::isHeadless()) return false;
    GiveConsent();
    if (!LoadIntoGame()) return false;
    Step(3);
    return true;
  }
  static Vec2 UiCentre(const std::string& path) { return AtUi(path); }
  static float Brightness(Vec4 c) { return c.r + c.g + c.b; }
};

TEST_F(BuildExtrasShot, TheShopRowAndTheHandOverTheFirstMerge) {
  ASSERT_TRUE(OpenGame()) << "no GL window or no game scene; the test must run under Xvfb";
  TutorialHand* hand = TutorialHand::Instance.get();
  ASSERT_NE(hand, nullptr);
  // Let the hand grow in and glide part of the way from the first frame to the second.
  ASSERT_TRUE(hand->Running());
  for (int i = 0; i < 120 && hand->transform().localScale().x < 1.0f; ++i) Step();
  Step(6);
  TexturePtr image = Shoot("build_screen_shop_hand.png");
  ASSERT_TRUE(image);
  // The shop buttons carry their colours: the frame's wooden, the propeller's light blue.
  Vec2 frame = UiCentre("Game/HUD/Shop/ShopFrame/Buy");
  Vec4 frameColour = image->GetPixel(static_cast<int>(frame.x) + 40, static_cast<int>(frame.y));
  EXPECT_GT(frameColour.r, frameColour.b + 0.15f);
  Vec2 prop = UiCentre("Game/HUD/Shop/ShopPropeller/Buy");
  Vec4 propColour = image->GetPixel(static_cast<int>(prop.x) + 40, static_cast<int>(prop.y));
  EXPECT_GT(propColour.b, propColour.r + 0.15f);
  // The hand is drawn where it stands: nearly white, over the build screen.
  Vec3 at = hand->transform().position();
  Vec4 handColour = image->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y) - 40);
  EXPECT_GT(Brightness(handColour), 2.5f) << handColour.r << " " << handColour.g << " " << handColour.b;
}

TEST_F(BuildExtrasShot, TheSettingsWindowOnTheMap) {
  Preferences::SetInt("MaxLevel", 1);
  Preferences::SetInt("LevelFinish0", 2);
  Preferences::SetInt("SoundOff", 1);
  ASSERT_TRUE(OpenGame()) << "no GL window or no game scene; the test must run under Xvfb";
  Object* map = Object::Find("Map");
  ASSERT_NE(map, nullptr);
  Object* window = map->FindChild("MapCanvas/SettingsWindow");
  ASSERT_NE(window, nullptr);
  window->SetActive(true);
  Step(2);
  TexturePtr image = Shoot("map_settings.png");
  ASSERT_TRUE(image);
  // The window's light panel over the green map; the sound switch shows its "off" label (red
  // text) and the vibration switch its "on" label.
  Vec2 panel = UiCentre("Map/MapCanvas/SettingsWindow");
  Vec4 panelColour = image->GetPixel(static_cast<int>(panel.x) + 200, static_cast<int>(panel.y));
  EXPECT_GT(Brightness(panelColour), 2.6f);
  EXPECT_TRUE(map->FindChild("MapCanvas/SettingsWindow/Sound/Off")->activeSelf());
  EXPECT_FALSE(map->FindChild("MapCanvas/SettingsWindow/Sound/On")->activeSelf());
  EXPECT_TRUE(map->FindChild("MapCanvas/SettingsWindow/Vibration/On")->activeSelf());
}

}  // namespace
