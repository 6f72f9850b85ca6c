// The economy's looks in the shipped game scene, drawn by the real renderer under Xvfb on a
// portrait phone at half size: the seven-day pass window over the map, and the driver on the
// build screen in its default suit and in a second skin.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "game/flow/economy/Gift.h"
#include "game/vehicle/parts/SkinChanger.h"
#include "game/vehicle/parts/PlayerPart.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/flow/GameShotFixture.h"

using engine::Preferences;
using engine::Vec3;
using engine::Vec4;

namespace {

bool Near(Vec4 a, Vec4 b, float tol = 0.1f) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class EconomyShot : public GameShotFixture {
 protected:
  /// The pixel `dx`, `dy` from the centre of an interface element.
  static Vec4 PixelAt(const engine::Texture& image, const std::string& path, int dx = 0, int dy = 0) {
    const Vec2 c = AtUi(path);
    return image.GetPixel(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy);
  }
  /// Pixels around the driver's body that are clearly red, and clearly blue.
  static std::pair<int, int> BodyColours(const engine::Texture& image) {
    engine::Object* body = PlayerPart::Instance ? PlayerPart::Instance->object().FindChild("Body") : nullptr;
    EXPECT_NE(body, nullptr);
    if (!body) return {0, 0};
    const Vec3 s = engine::Camera::main()->WorldToScreenPoint(body->transform().position());
    int red = 0, blue = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const Vec4 c = image.GetPixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
        red += c.r > c.b + 0.25f && c.r > c.g + 0.2f;
        blue += c.b > c.r + 0.25f;
      }
    return {red, blue};
  }
};

// The pass on the third level's first visit: day 1 open to claim (the pale card), the six days
// ahead dimmed, the green claim button; after the claim day 1 turns green.
TEST_F(EconomyShot, ThePassWindowShowsTheDayToClaimAndTheDaysAhead) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  GiveConsent();
  Preferences::SetInt("MaxLevel", 2);
  Preferences::SetInt("CurrentLevel", 2);
  ASSERT_NE(OpenGame(), nullptr);
  Step(3);
  ASSERT_TRUE(Shown("Map/DailyPass/PassWindow"));
  engine::TexturePtr image = Shoot("pass_window.png");
  ASSERT_TRUE(image);
  const std::string days = "Map/DailyPass/PassWindow/Days/";
  const Vec4 card(0.98f, 0.9f, 0.62f, 1);
  EXPECT_TRUE(Near(PixelAt(*image, days + "Day1", 0, -55), card)) << "day 1 is open";
  const Vec4 ahead = PixelAt(*image, days + "Day4", 0, -55);
  EXPECT_LT(ahead.r + ahead.g + ahead.b, card.r + card.g + card.b - 0.6f) << "day 4 is dimmed";
  EXPECT_TRUE(Near(PixelAt(*image, "Map/DailyPass/PassWindow/Claim", -80), Vec4(0.3f, 0.8f, 0.35f, 1)));

  Click("Map/DailyPass/PassWindow/Claim");
  Step(2);
  image = Shoot("pass_window_claimed.png");
  ASSERT_TRUE(image);
  const Vec4 claimed = PixelAt(*image, days + "Day1", 0, -55);
  EXPECT_GT(claimed.g, claimed.r + 0.15f) << "day 1 is marked claimed";
}

// The map of a player who just unlocked level 3 (index 2, a gift level): the red gift box stands
// beside the level's point; half a second later it has travelled in front of the camera, its lid
// is gone and the gift window shows the amount over the map.
TEST_F(EconomyShot, TheMapWithAGiftAndTheGiftOpenedInFrontOfTheCamera) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  GiveConsent();
  for (auto [key, value] : {std::pair{"MaxLevel", 2}, {"CurrentLevel", 2}, {"AnimatedLevel", 2}, {"PassDay", 7},
                            {"TutorTwoLevelMap", 1}, {"LevelFinish0", 3}, {"LevelFinish1", 3}})
    Preferences::SetInt(key, value);
  ASSERT_NE(OpenGame(), nullptr);
  Step(2);
  Gift* gift = Gift::Instance.get();
  ASSERT_NE(gift, nullptr);
  engine::TexturePtr image = Shoot("map_gift.png");
  ASSERT_TRUE(image);
  auto reds = [&image](Vec3 world, int radius) {
    const Vec2 at = AtWorld(world);
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const Vec4 c = image->GetPixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
        n += c.r > 0.55f && c.g < 0.35f && c.b < 0.3f;
      }
    return n;
  };
  // The box's middle, a little above the ground.
  const Vec3 box = gift->object().transform().TransformPoint({0, 0.45f, 0});
  EXPECT_GT(reds(box, 14), 40) << "the red gift box on the map";

  ASSERT_TRUE(StepUntil([] { return Shown("Map/GiftWindow/GiftWindow"); }, 3));
  Step(2);
  image = Shoot("map_gift_opened.png");
  ASSERT_TRUE(image);
  EXPECT_GT(reds(gift->object().transform().TransformPoint({0, 0.45f, 0}), 14), 40) << "the gift above the window";
  const Vec4 panel = PixelAt(*image, "Map/GiftWindow/GiftWindow", -235, 0);
  EXPECT_TRUE(Near(panel, Vec4(0.97f, 0.97f, 0.95f, 1))) << "the window's panel";
  const Vec4 collect = PixelAt(*image, "Map/GiftWindow/GiftWindow/Collect", -80);
  EXPECT_TRUE(Near(collect, Vec4(0.3f, 0.8f, 0.35f, 1))) << "the collect button";
}

// The driver on the first level's build screen: blue in the default suit, red in the racer skin.
TEST_F(EconomyShot, TheDriverWearsTheStoredSkin) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  for (const char* skin : {"", "Racer"}) {
    SCOPED_TRACE(skin);
    Stop();
    Start();
    GiveConsent();
    Preferences::SetInt("MaxLevel", 1);
    Preferences::SetInt("PassDay", 7);
    Preferences::SetString(SkinChanger::SaveKey, skin);
    ASSERT_NE(OpenGame(), nullptr);
    Step();
    Manager()->LevelStart(0);
    Step(3);
    engine::TexturePtr image = Shoot(std::string("driver_") + (*skin ? skin : "Default") + ".png");
    ASSERT_TRUE(image);
    const auto [red, blue] = BodyColours(*image);
    if (*skin) {
      EXPECT_GT(red, 30) << "the racer suit";
      EXPECT_EQ(blue, 0);
    } else {
      EXPECT_GT(blue, 30) << "the default suit";
      EXPECT_EQ(red, 0);
    }
  }
}

}  // namespace
