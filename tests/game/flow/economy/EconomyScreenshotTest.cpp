// The level-end screen and the energy bar drawn by the real renderer under Xvfb, from their
// shipped templates: the screen after a first completion with three stars (stars, earned money,
// the tripled offer and "no thanks"), and the bar below the maximum with its countdown.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Graphics.h"
#include "engine/ui/Text.h"
#include "game/flow/economy/CollectingEffect.h"
#include "tests/game/ScreenshotSampling.h"
#include "tests/game/flow/economy/EconomyFixture.h"

using namespace engine;

namespace {

class EconomyScreenshot : public EconomyFixture {
 protected:
  EconomyScreenshot() : EconomyFixture(PortraitWindow()) {}
  static TexturePtr Capture(const std::string& file) {
    TexturePtr image = Graphics::ReadScreen();
    if (image) image->SavePng(std::string(TEST_OUTPUT_DIR) + "/" + file);
    return image;
  }
};

TEST_F(EconomyScreenshot, TheLevelEndScreenAfterThreeNewStarsShowsThemTheEarnedMoneyAndTheTripledOffer) {
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  Preferences::SetInt(MoneyUI::kMoneyKey, 140);
  StartRewards(1);
  UseMap(true);
  Object* burst = Place("prefabs/economy/CoinBurst");
  Object* screen = Place("prefabs/economy/LevelEndScreen");
  burst->GetComponent<CollectingEffect>()->endPoint = screen->FindChild("Canvas/Window/Balance/Coin");
  Step();
  Level* level = FinishedLevel(0, 75);
  Object::Destroy(&level->object());
  GameManager::OnLevelEnd.Raise(3);
  StepSeconds(3 * 0.4f + EndLevelUI::kNoThanksDelay + 0.6f);
  Object* panel = screen->FindChild("Canvas/Window/Panel");
  ASSERT_TRUE(panel && panel->activeInHierarchy());
  EXPECT_EQ(panel->FindChild("MoneyStuff/Earned/Amount")->GetComponent<Text>()->text, "+75");
  EXPECT_EQ(panel->FindChild("MoneyStuff/Reward/Label")->GetComponent<Text>()->text, "Get 225");
  TexturePtr image = Capture("level_end_three_stars.png");
  ASSERT_TRUE(image);
  const Vec4 gold(1, 0.78f, 0.12f, 1);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(NearColour(PixelAtElement(*image, panel->FindChild("Stars/Slot" + std::to_string(i))), gold))
        << "star " << i;
  // Beside the labels and icons, so their ink does not colour the samples.
  EXPECT_TRUE(NearColour(PixelAtElement(*image, panel, -210, 0), Vec4(0.98f, 0.95f, 0.88f, 1))) << "panel";
  EXPECT_TRUE(NearColour(PixelAtElement(*image, panel->FindChild("MoneyStuff/Reward"), 0, 36), Vec4(0.22f, 0.7f, 0.36f, 1)))
      << "the tripled offer";
  EXPECT_TRUE(panel->FindChild("MoneyStuff/NoThanks")->activeInHierarchy());
  const Vec4 corner = image->GetPixel(4, 4);
  EXPECT_LT(corner.r + corner.g + corner.b, 0.6f) << "the backdrop dims what lies behind";
}

TEST_F(EconomyScreenshot, TheEnergyBarBelowTheMaximumShowsItsCountAndCountdown) {
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  UseEnergy(true);
  UseEnergySettings(5, 3, 600, 1);
  StartRewards();
  EnergyController::Initialize();
  Object* canvas = MakeCanvas();
  Object* bar = Place("prefabs/economy/EnergyBar", canvas);
  runner->SetDelta(0.25f);  // long frames (under the 1/3 s ceiling): the countdown in few draws
  StepSeconds(75.25f);
  EXPECT_EQ(bar->FindChild("Count")->GetComponent<Text>()->text, "3/5");
  EXPECT_EQ(bar->FindChild("Timer")->GetComponent<Text>()->text, "08:45");
  EXPECT_FALSE(bar->FindChild("Full")->activeSelf());
  TexturePtr image = Capture("energy_bar_timer.png");
  ASSERT_TRUE(image);
  // Along the plate's top edge, above the labels' boxes.
  EXPECT_TRUE(NearColour(PixelAtElement(*image, bar, 0, 27), Vec4(0.1f, 0.12f, 0.18f, 1), 0.12f)) << "the bar's plate";
  const Vec4 around = image->GetPixel(4, 4);
  EXPECT_FALSE(NearColour(around, Vec4(0.1f, 0.12f, 0.18f, 1), 0.02f)) << "the plate is drawn, not the clear colour";
}

}  // namespace
