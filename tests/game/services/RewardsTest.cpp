// The reward entry point through the real publisher SDK and its scripted mediation stand-in:
// a ticket pays at once, an advertisement pays when it grants its reward, and a request that
// cannot show pays nothing. Plus the single pending slot, callers torn down before the reward,
// the persistent facade and the reward buttons' availability.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/economy/EconomyKinds.h"
#include "game/flow/economy/RewardIcons.h"
#include "game/flow/economy/TicketInApp.h"
#include "game/services/ButtonRewardChecker.h"
#include "game/services/QorKestrovaHelper.h"
#include "game/services/RewardController.h"
#include "game/services/ServicesKinds.h"
#include "game/services/publisher/CompactJson.h"
#include "tests/game/services/publisher/PublisherFixture.h"

using namespace engine;

namespace {

// Whoever offers a reward: a level-end screen, a gift window. Its completions land in a log
// kept outside it, so a test still reads them after the caller is gone.
class OfferCaller : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name = "caller";
  /// Asks for another reward from inside its completion (0: no).
  int askAgainFromCompletion = 0;

  void OnReward(bool byTicket) {
    if (log) log->push_back(name + (byTicket ? " paid by ticket" : " paid by advertisement"));
    if (askAgainFromCompletion > 0) {
      --askAgainFromCompletion;
      RewardController::ShowReward("XMoneyGift", Delegate<bool>(this, &OfferCaller::OnReward));
    }
  }
  void Offer(const std::string& placement) {
    RewardController::ShowReward(placement, Delegate<bool>(this, &OfferCaller::OnReward));
  }
};

class Rewards : public PublisherFixture {
 protected:
  Rewards() {
    RegisterServicesKinds();
    RegisterEconomyKinds();
    ResetRewardStatics();
  }
  ~Rewards() override {
    runner.reset();
    ResetRewardStatics();
  }
  static void ResetRewardStatics() {
    TicketInApp::ResetStatics();
    QorKestrovaHelper::ResetStatics();
    RewardController::ResetStatics();
  }

  /// The game's reward services as the template ships them: the facade and a controller.
  Object* AddRewardServices() {
    auto* tpl = Resources::Load<Template>("prefabs/services/RewardServices");
    EXPECT_NE(tpl, nullptr);
    return tpl ? Object::Instantiate(*tpl->root()) : nullptr;
  }

  /// The SDK started with a rewarded advertisement loaded, the reward services in the scene,
  /// `tickets` tickets stored and loaded, and the moments the facade's events come heard in
  /// `log`.
  void Start(int tickets, const std::function<void(MediationStandInSettings&)>& script = {}) {
    if (tickets) Preferences::SetInt(TicketInApp::PrefsKey, tickets);
    TicketInApp::Init();
    // A fresh script: a restart keeps the stand-in's settings.
    MediationStandInSettings fast;
    fast.InitSeconds = 0;
    fast.LoadSeconds = 0;
    fast.AdSeconds = 1;
    mediation->settings() = fast;
    StartWithAdvertising();
    if (script) script(mediation->settings());
    // Heard before the controllers, so a completion shows after the reward that ran it.
    QorKestrovaHelper::OnRewardEnd.Add([this] { log.push_back("reward"); });
    QorKestrovaHelper::OnRewardClosed.Add([this] { log.push_back("close"); });
    AddRewardServices();
    Step();
  }

  OfferCaller* MakeCaller(const std::string& name) {
    auto* c = Object::Create(name)->AddComponent<OfferCaller>();
    c->log = &log;
    c->name = name;
    return c;
  }

  int UseTicketEvents() const {
    int n = 0;
    for (const auto& e : metrics->events())
      if (e.name == "use_ticket") ++n;
    return n;
  }
  size_t ShowsAsked() const {
    size_t n = 0;
    for (const std::string& c : StandInJournal::CallsOf("Mediation"))
      if (c.rfind("ShowRewarded", 0) == 0) ++n;
    return n;
  }

  std::vector<std::string> log;
};

// --- ShowReward, paid each way ---

enum class Then { Nothing, Watch, CloseEarly };

struct PaymentCase {
  const char* name;
  int tickets;
  /// Scripts the mediation stand-in after the first advertisement loaded.
  std::function<void(MediationStandInSettings&)> script;
  /// No advertisement ready when asked (every later load finds none).
  bool noneReady;
  Then then;
  std::vector<std::string> heard;  // completions and the facade's events, in order
  int ticketsAfter;
  int useTicketEvents;
  size_t showsAsked;
  bool slotLeft;
};

TEST_F(Rewards, ARewardIsPaidByATicketAtOnceOrByAnAdvertisementOnlyWhenItGrantsItsReward) {
  const std::vector<PaymentCase> rows = {
      {"one ticket pays before ShowReward returns",
       1,
       {},
       false,
       Then::Nothing,
       {"offer paid by ticket"},
       0,
       1,
       0,
       false},
      {"of three tickets one is spent", 3, {}, false, Then::Nothing, {"offer paid by ticket"}, 2, 1, 0, false},
      {"an advertisement watched: the completion, then the close",
       0,
       {},
       false,
       Then::Watch,
       {"reward", "offer paid by advertisement", "close"},
       0,
       0,
       1,
       false},
      {"no advertisement ready: nothing shows, nothing pays", 0, {}, true, Then::Nothing, {}, 0, 0, 0, true},
      {"the display fails: nothing pays, no close",
       0,
       [](MediationStandInSettings& s) { s.DisplayFails = true; },
       false,
       Then::Nothing,
       {},
       0,
       0,
       1,
       true},
      {"closed early: the close alone, the completion waits", 0, {}, false, Then::CloseEarly, {"close"}, 0, 0, 1, true},
  };
  for (const PaymentCase& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    ResetRewardStatics();
    log.clear();
    Preferences::DeleteAll();
    Start(row.tickets, row.script);
    if (row.noneReady) {
      mediation->settings().Fills = false;
      Kestrova::ShowRewardVideo("drain");  // the loaded one is shown and used up
      runner->StepSeconds(1.5f);
      Step(3);
      log.clear();
      StandInJournal::Clear();
      ASSERT_FALSE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
    }
    OfferCaller* caller = MakeCaller("offer");
    caller->Offer("Reward_end_level");
    if (row.tickets > 0) {
      EXPECT_EQ(log, row.heard) << "paid inside the call";
      EXPECT_EQ(Preferences::GetInt(TicketInApp::PrefsKey, -1), row.ticketsAfter) << "the spend is stored";
      ASSERT_FALSE(metrics->events().empty());
      EXPECT_EQ(metrics->events().back().name, "use_ticket");
      EXPECT_EQ(CompactJson::Write(metrics->events().back().parameters), R"({"placement":"Reward_end_level"})");
    }
    Step(2);
    if (row.then == Then::Watch) mediation->FinishShow(true);
    if (row.then == Then::CloseEarly) mediation->FinishShow(false);
    runner->StepSeconds(1.5f);
    EXPECT_EQ(log, row.heard);
    EXPECT_EQ(TicketInApp::TicketsCount, row.ticketsAfter);
    EXPECT_EQ(UseTicketEvents(), row.useTicketEvents);
    EXPECT_EQ(ShowsAsked(), row.showsAsked);
    EXPECT_EQ(static_cast<bool>(RewardController::OnSuccses), row.slotLeft);
  }
}

TEST_F(Rewards, WithTheLastTicketSpentTheNextRequestGoesToAnAdvertisement) {
  Start(1);
  OfferCaller* caller = MakeCaller("offer");
  caller->Offer("MoneyReward");
  caller->Offer("MoneyReward");
  EXPECT_EQ(log, std::vector<std::string>{"offer paid by ticket"});
  EXPECT_EQ(TicketInApp::TicketsCount, 0);
  EXPECT_TRUE(RewardController::OnSuccses) << "the second request waits for its advertisement";
  EXPECT_EQ(Kestrova::RewardPlacement(), "MoneyReward");
  runner->StepSeconds(1.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"offer paid by ticket", "reward", "offer paid by advertisement", "close"}));
}

// --- The single pending slot ---

TEST_F(Rewards, ASecondRequestReplacesTheSlotAndTheFirstAdvertisementsRewardPaysItWithFalse) {
  Start(0);
  OfferCaller* first = MakeCaller("first");
  OfferCaller* second = MakeCaller("second");
  first->Offer("XMoneyGift");
  // The first advertisement shows; the second request cannot show one but still takes the slot.
  second->Offer("fuel_reward");
  runner->StepSeconds(1.5f);
  EXPECT_EQ(ShowsAsked(), 1u) << "only the first advertisement shows";
  EXPECT_EQ(log, (std::vector<std::string>{"reward", "second paid by advertisement", "close"}));
  EXPECT_FALSE(RewardController::OnSuccses);
}

TEST_F(Rewards, ACompletionWhoseCallerWasTornDownIsSkippedAndTheSlotIsCleared) {
  Start(0);
  OfferCaller* caller = MakeCaller("screen");
  caller->Offer("Reward_end_level");
  Object::Destroy(&caller->object());  // the scene reloads before the reward comes
  Step();
  LogCapture logs;
  runner->StepSeconds(1.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"reward", "close"})) << "nothing ran on the destroyed caller";
  EXPECT_EQ(logs.Count("RewardController: the caller of the reward 'Reward_end_level' is gone"), 1) << logs.Joined();
  EXPECT_FALSE(RewardController::OnSuccses);
  // The next offer works as ever.
  Step(2);
  ASSERT_TRUE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  MakeCaller("next")->Offer("Reward_end_level");
  runner->StepSeconds(1.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"reward", "close", "reward", "next paid by advertisement", "close"}));
}

TEST_F(Rewards, ACompletionThatAsksForAnotherRewardKeepsItsNewSlot) {
  Start(0);
  OfferCaller* caller = MakeCaller("gift");
  caller->askAgainFromCompletion = 1;
  caller->Offer("XMoneyGift");
  runner->StepSeconds(1.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"reward", "gift paid by advertisement", "close"}));
  EXPECT_TRUE(RewardController::OnSuccses) << "the request made inside the completion keeps its slot";
  // That request came while the first advertisement still showed, so none showed for it; the
  // next advertisement's reward (here one asked for directly) pays it.
  Step(2);
  Kestrova::ShowRewardVideo("debug_panel");
  runner->StepSeconds(1.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"reward", "gift paid by advertisement", "close", "reward",
                                           "gift paid by advertisement", "close"}));
}

TEST_F(Rewards, EveryRewardRunsThePendingCompletionOnceWhateverTheNumberOfControllers) {
  Start(0);
  Object::Create("More")->AddComponent<RewardController>();
  Object::Create("AndMore")->AddComponent<RewardController>();
  // A reward with nothing pending does nothing.
  RewardController::Completed();
  QorKestrovaHelper::OnRewardEnd.Raise();
  EXPECT_EQ(log, std::vector<std::string>{"reward"});
  log.clear();
  MakeCaller("offer")->Offer("BallReward");
  runner->StepSeconds(1.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"reward", "offer paid by advertisement", "close"}));
}

TEST_F(Rewards, WithoutTheFacadeAnAdvertisementRequestLogsOneLineAndAskedForNothing) {
  StartWithAdvertising();
  ASSERT_EQ(QorKestrovaHelper::Instance.get(), nullptr);
  OfferCaller* caller = MakeCaller("offer");
  LogCapture logs;
  caller->Offer("reward_buy_part");
  runner->StepSeconds(1.5f);
  EXPECT_EQ(logs.Count("RewardController: no QorKestrovaHelper in the game; the reward 'reward_buy_part' cannot be "
                       "offered"),
            1)
      << logs.Joined();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ShowsAsked(), 0u);
  EXPECT_FALSE(RewardController::OnSuccses);
  // A ticket still pays without it.
  TicketInApp::AddTickets(1);
  caller->Offer("reward_buy_part");
  EXPECT_EQ(log, std::vector<std::string>{"offer paid by ticket"});
}

// --- The persistent facade ---

TEST_F(Rewards, ALaterFacadeDestroysItselfAndEventsKeepFlowingThroughTheFirst) {
  Start(0);
  QorKestrovaHelper* first = QorKestrovaHelper::Instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->object().scene(), SceneManager::PersistentScene()) << "the first persists across loads";
  // The game scene is loaded again with its own copy of the services.
  Object* again = AddRewardServices();
  Ref<Object> copy(again);
  Step();
  EXPECT_FALSE(copy) << "the later copy destroyed its own object";
  EXPECT_EQ(QorKestrovaHelper::Instance.get(), first);
  MakeCaller("offer")->Offer("Reward_end_level");
  runner->StepSeconds(1.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"reward", "offer paid by advertisement", "close"}))
      << "one reward and one close each, through the first";
}

TEST_F(Rewards, OnlyRewardedClosesReachTheGame) {
  Start(0);
  Kestrova::OnAdClosed.Raise(AdType::Interstitial);
  Kestrova::OnAdClosed.Raise(AdType::Banner);
  EXPECT_TRUE(log.empty());
  Kestrova::OnAdClosed.Raise(AdType::RewardedVideo);
  EXPECT_EQ(log, std::vector<std::string>{"close"});
}

// --- Reward buttons ---

struct ButtonCase {
  const char* name;
  int tickets;
  bool advertising;  // the SDK started with a rewarded advertisement to load
  bool showing;      // an advertisement is showing
  bool interactable;
};

TEST_F(Rewards, ARewardButtonIsPressableWhileATicketOrAnAdvertisementCanPay) {
  const std::vector<ButtonCase> rows = {
      {"no ticket, no advertisement", 0, false, false, false},
      {"no ticket, an advertisement ready", 0, true, false, true},
      {"a ticket while offline (no advertisement)", 2, false, false, true},
      {"a ticket and an advertisement", 1, true, false, true},
      {"no ticket while an advertisement shows", 0, true, true, false},
      {"a ticket while an advertisement shows", 1, true, true, true},
  };
  for (const ButtonCase& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    ResetRewardStatics();
    Preferences::DeleteAll();
    Preferences::SetInt(TicketInApp::PrefsKey, row.tickets);
    TicketInApp::Init();
    if (row.advertising) StartWithAdvertising();
    if (row.showing) Kestrova::ShowRewardVideo("Reward_end_level");
    Object* o = Object::Create("RewardButton");
    auto* button = o->AddComponent<Button>();
    o->AddComponent<ButtonRewardChecker>();
    button->interactable = !row.interactable;
    Step();
    EXPECT_EQ(button->interactable, row.interactable);
  }
}

TEST_F(Rewards, TheShippedRewardButtonFollowsTheTicketsWithItsIconBadgeAndPressability) {
  Start(0);
  mediation->settings().Fills = false;
  Kestrova::ShowRewardVideo("drain");
  runner->StepSeconds(1.5f);
  Step(3);
  ASSERT_FALSE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  log.clear();
  auto* tpl = Resources::Load<Template>("prefabs/economy/RewardButton");
  ASSERT_NE(tpl, nullptr);
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  Object* button = Object::Instantiate(*tpl->root(), canvas);
  Step();
  auto* icons = Resources::Load<RewardIcons>("economy/RewardIcons");
  ASSERT_NE(icons, nullptr);
  Object* badge = button->FindChild("Tickets");
  Image* icon = button->FindChild("Icon")->GetComponent<Image>();
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(button->GetComponent<Button>()->interactable) << "nothing can pay";
  EXPECT_FALSE(badge->activeSelf()) << "no ticket: no badge";
  EXPECT_EQ(icon->sprite.texture, icons->RewardSprite.texture);
  EXPECT_EQ(icon->color, icons->RewardColor);

  TicketInApp::AddTickets(2);
  Step();
  EXPECT_TRUE(button->GetComponent<Button>()->interactable);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(badge->FindChild("Count")->GetComponent<Text>()->text, "2");
  EXPECT_EQ(icon->sprite.texture, icons->TicketSprite.texture);
  EXPECT_EQ(icon->color, icons->TicketColor);

  // Both tickets spent through the entry point, from the button's own click.
  auto* caller = MakeCaller("button");
  button->GetComponent<Button>()->onClick.AddListener(Delegate<>(caller, [caller] { caller->Offer("XMoneyGift"); }));
  button->GetComponent<Button>()->Click();
  EXPECT_EQ(badge->FindChild("Count")->GetComponent<Text>()->text, "1");
  button->GetComponent<Button>()->Click();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"button paid by ticket", "button paid by ticket"}));
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(icon->color, icons->RewardColor);
  EXPECT_FALSE(button->GetComponent<Button>()->interactable);
}

}  // namespace
