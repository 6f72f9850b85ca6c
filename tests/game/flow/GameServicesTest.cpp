// The reward services and the development tools as the game scene holds them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/economy/TicketInApp.h"
#include "game/services/QorKestrovaHelper.h"
#include "game/services/RewardController.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

class GameServices : public GameSceneFixture {
 protected:
  // The ways rewards were paid, in order: true for a ticket, false for an advertisement.
  std::vector<bool> paid;
  engine::Delegate<bool> Payee() {
    return engine::Delegate<bool>([this](bool byTicket) { paid.push_back(byTicket); });
  }
  // The root objects of that name in every loaded scene, switched off ones included.
  static std::vector<engine::Object*> Roots(const char* name) {
    std::vector<engine::Object*> out;
    for (engine::Scene* s : engine::SceneManager::LoadedScenes())
      for (size_t i = 0; i < s->rootCount(); ++i)
        if (s->root(i)->name() == name) out.push_back(s->root(i));
    return out;
  }
};

TEST_F(GameServices, RewardsArePaidByATicketThenByAnAdvertisementAcrossARestartWithOneSetOfServices) {
  Stop();  // a player who has one ticket from an earlier run
  Start([this] {
    GiveConsent();
    engine::Preferences::SetInt(TicketInApp::PrefsKey, 1);
  });
  ASSERT_TRUE(LoadIntoGame());
  ASSERT_NE(QorKestrovaHelper::Instance, nullptr) << "the game scene brings the rewarded advertisements";
  EXPECT_EQ(TicketInApp::TicketsCount, 1);

  RewardController::ShowReward("XMoneyGift", Payee());
  EXPECT_EQ(paid, std::vector<bool>{true}) << "a ticket pays at once";
  EXPECT_EQ(engine::Preferences::GetInt(TicketInApp::PrefsKey), 0);

  // A restart reloads the game scene: its copy of the services goes, the first stays and works.
  engine::Ref<GameManager> before = GameManager::Instance;
  Manager()->UI_Restart();
  ASSERT_TRUE(StepUntil([&] { return !before && Manager() != nullptr; }, 2.0f));
  Step();
  EXPECT_EQ(Roots("RewardServices").size(), 1u);

  // A reward button is offered once an advertisement is ready.
  ASSERT_TRUE(StepUntil([] { return Kestrova::IsAdAvailable(AdType::RewardedVideo); }, 10.0f));
  RewardController::ShowReward("XMoneyGift", Payee());
  EXPECT_EQ(paid, std::vector<bool>{true}) << "no ticket left: nothing is paid before the advertisement";
  ASSERT_TRUE(StepUntil([&] { return paid.size() == 2; }, 30.0f)) << "the advertisement stand-in never paid";
  EXPECT_EQ(paid, (std::vector<bool>{true, false}));
}

TEST_F(GameServices, TheDevelopmentToolsAreInTheGameSceneButNeverShowInAPlayersBuild) {
  GiveConsent();
  ASSERT_TRUE(LoadIntoGame());
  Step(2);
  std::vector<engine::Object*> tools = Roots("DevelopmentBuild");
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_FALSE(tools[0]->activeSelf());
}

}  // namespace
