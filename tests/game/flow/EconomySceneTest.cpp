// The economy in the shipped game scene, played with the pointer: the balance labels on the
// build screen, the map and the level-end screen; the level-end screen from the finish to the
// next level (stars, coin bursts, the earned money, continuing and the tripled reward paid by a
// ticket); the energy bar of the build screen with its countdown; the out-of-energy window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GameSceneFixture.h"
#include "engine/ui/Text.h"
#include "game/flow/economy/CollectingEffect.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/flow/economy/TicketInApp.h"

using engine::Preferences;

namespace {

constexpr const char* kEndWindow = "LevelEndScreen/Canvas/Window";
constexpr const char* kMoneyStuff = "LevelEndScreen/Canvas/Window/Panel/MoneyStuff";

class EconomyScene : public GameSceneFixture {
 protected:
  static std::string TextOf(const std::string& path) {
    engine::Object* o = Find(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    EXPECT_NE(text, nullptr) << path;
    return text ? text->text : std::string();
  }
  /// Launches and reaches the finish with `stars`; the level-end screen's sequence starts.
  void FinishWith(int stars) {
    PlacePlayerPart();
    Click("Game/HUD/Launch");
    ASSERT_TRUE(GameManager::GameStarted);
    Manager()->LevelEnd(stars);
  }
};

TEST_F(EconomyScene, EveryBalanceLabelOfTheSceneShowsTheStoredWallet) {
  // A player past the first level (whose first start would wipe the store) opens on the map.
  OpenWith([] {
    Preferences::SetInt("MaxLevel", 1);
    Preferences::SetInt("LevelFinish0", 3);
    Preferences::SetInt(MoneyUI::kMoneyKey, 120);
  });
  ASSERT_TRUE(Shown("Map"));
  EXPECT_EQ(TextOf("Map/MapCanvas/Balance/Amount"), "120");
  MoneyUI::AddMoney(5);
  Step();
  EXPECT_EQ(TextOf("Map/MapCanvas/Balance/Amount"), "125");
  Manager()->LevelStart(1);
  Step();
  EXPECT_EQ(TextOf("Game/HUD/Balance/Amount"), "125");
}

TEST_F(EconomyScene, TheFinishOpensTheLevelEndScreenWhoseStarsPayAndContinuingMovesOnWithTheMoney) {
  OpenWith();
  int stars = 0;
  EndLevelUI::OnStarPlaced.Add([&] { ++stars; });
  engine::Ref<GameManager> before = GameManager::Instance;
  FinishWith(3);
  Step();
  EXPECT_TRUE(Shown(kEndWindow));
  EXPECT_FALSE(Shown("Game/HUD/Restart"));
  EXPECT_EQ(Preferences::GetInt(MoneyUI::kAddedMoneyKey), 25) << "the first level is worth 25, all three stars new";
  EXPECT_FALSE(Shown(std::string(kMoneyStuff) + "/NoThanks")) << "offered only after a moment";

  CollectingEffect* burst = CollectingEffect::Instance.get();
  ASSERT_NE(burst, nullptr);
  StepSeconds(1.0f);
  EXPECT_GE(stars, 1);
  StepSeconds(3.0f);
  EXPECT_EQ(stars, 3);
  EXPECT_TRUE(Shown(std::string(kMoneyStuff) + "/NoThanks"));
  EXPECT_FALSE(Shown("LevelEndScreen/Canvas/Window/Panel/Continue"));
  EXPECT_EQ(TextOf(std::string(kMoneyStuff) + "/Earned/Amount"), "+25");
  EXPECT_EQ(TextOf(std::string(kMoneyStuff) + "/Reward/Label"), "Get 75");
  for (size_t i = 0; i < burst->object().childCount(); ++i)
    EXPECT_FALSE(burst->object().child(i)->activeSelf()) << "every icon of the three bursts has landed";
  EXPECT_GE(burst->idleCount(), 10u);
  EXPECT_EQ(MoneyUI::Money(), 36) << "nothing paid before the player moves on";

  Click(std::string(kMoneyStuff) + "/NoThanks");
  EXPECT_EQ(MoneyUI::Money(), 61);
  EXPECT_EQ(Preferences::GetInt(MoneyUI::kAddedMoneyKey, -1), 0);
  ASSERT_TRUE(StepUntilReloaded(before, 3.0f));
  Step();
  EXPECT_TRUE(Shown("Map")) << "a completed level leads to the map";
  EXPECT_EQ(MoneyUI::Money(), 61) << "the reload pays nothing more";
  EXPECT_EQ(TextOf("Map/MapCanvas/Balance/Amount"), "61");
}

TEST_F(EconomyScene, ATicketPaysTheTripledRewardAtOnceAndAReplayWithoutNewStarsOnlyContinues) {
  OpenWith();
  TicketInApp::AddTickets(1);
  engine::Ref<GameManager> before = GameManager::Instance;
  FinishWith(2);
  StepSeconds(3.5f);
  ASSERT_TRUE(Interactable(std::string(kMoneyStuff) + "/Reward"));
  Click(std::string(kMoneyStuff) + "/Reward");
  EXPECT_EQ(MoneyUI::Money(), 36 + 3 * 12) << "two new stars pay half of 25, 12.5 rounded to even";
  EXPECT_EQ(TicketInApp::TicketsCount, 0);
  ASSERT_TRUE(StepUntilReloaded(before, 3.0f));
  Step();

  // The same level again with no more stars than before: nothing to pay, a plain continue.
  Manager()->LevelStart(0);
  Step();
  before = GameManager::Instance;
  FinishWith(1);
  StepSeconds(2.5f);
  EXPECT_FALSE(Shown(kMoneyStuff));
  ASSERT_TRUE(Shown("LevelEndScreen/Canvas/Window/Panel/Continue"));
  Click("LevelEndScreen/Canvas/Window/Panel/Continue");
  EXPECT_EQ(MoneyUI::Money(), 72);
  EXPECT_TRUE(StepUntilReloaded(before, 3.0f));
}

TEST_F(EconomyScene, TheBuildScreensEnergyBarCountsDownAfterALaunchAndAnEmptyTankOpensTheRefillWindow) {
  OpenWith();
  const int max = EnergyController::Settings().MaxEnergy;
  ASSERT_GT(max, 1);
  EXPECT_EQ(TextOf("Game/HUD/Energy/Count"), std::to_string(max) + "/" + std::to_string(max));
  EXPECT_TRUE(Shown("Game/HUD/Energy/Full"));
  EXPECT_FALSE(Shown("Game/HUD/Energy/Timer"));

  PlacePlayerPart();
  Click("Game/HUD/Launch");
  EXPECT_FALSE(Shown("Game/HUD/Energy")) << "the bar makes way for the run";
  Manager()->UI_Restart();
  StepUntil([] { return Shown("Game/HUD/Energy"); }, 3.0f);
  StepSeconds(1.0f);
  EXPECT_EQ(TextOf("Game/HUD/Energy/Count"), std::to_string(max - 1) + "/" + std::to_string(max));
  EXPECT_TRUE(Shown("Game/HUD/Energy/Timer"));
  const int recovery = EnergyController::Settings().RecoveryTime;
  const int left = static_cast<int>(EnergyController::Timer() + 0.999f);
  EXPECT_LT(left, recovery);
  char expected[16];
  std::snprintf(expected, sizeof expected, "%02d:%02d", left / 60, left % 60);
  EXPECT_EQ(TextOf("Game/HUD/Energy/Timer"), expected);

  EnergyController::SetEnergy(0);
  PlacePlayerPart();
  Click("Game/HUD/Launch");
  EXPECT_FALSE(GameManager::GameStarted);
  EXPECT_TRUE(Shown("OutOfEnergy/Window"));
  EXPECT_EQ(EnergyController::Energy(), 0) << "nothing spent";
}

}  // namespace
