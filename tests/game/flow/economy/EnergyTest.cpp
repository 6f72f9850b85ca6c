// The energy store over the real stored-preferences store, the frame scheduler and an injected
// wall clock: the start-up catch-up for time spent closed (hours, a clock set back, at the
// maximum, a stored countdown above its ceiling, unreadable times), the per-frame countdown and
// its saves, the catch-up when focus comes back after time in the background, and the views:
// the bar with its refill offer, the count and countdown labels, the energy-only elements, the
// rewarded refill and the out-of-energy window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/economy/AddEnergyTextUI.h"
#include "game/flow/economy/EnergyBarUI.h"
#include "game/flow/economy/EnergyReward.h"
#include "game/flow/economy/EnergyTimeTextUI.h"
#include "game/flow/economy/OutOfEnergy.h"
#include "game/foundation/TimerExtension.h"
#include "tests/game/flow/economy/EconomyFixture.h"

using namespace engine;

namespace {

class Energy : public EconomyFixture {
 protected:
  Energy() {
    UseEnergy(true);
    EnergyController::OnEnergyChanged.Add([this] { ++changes; });
    EnergyController::OnTimerChanged.Add([this](float t) { timerEvents.push_back(t); });
  }
  /// Local seconds of the injected clock, as the store writes them.
  int64_t Now() { return TimerExtension::TotalSeconds(runner->clock().Now()); }
  /// What the last run left: energy, the time of its last frame `secondsAgo` before now and its
  /// countdown then.
  void LastRun(int energy, int64_t secondsAgo, int countdown) {
    Preferences::SetInt(EnergyController::kLastEnergyKey, energy);
    Preferences::SetString(EnergyController::kLastTimeKey, std::to_string(Now() - secondsAgo));
    Preferences::SetInt(EnergyController::kLastTimerKey, countdown);
  }
  void Start() {
    EnergyController::Initialize();
    // The listeners above are kept: `Initialize` clears nothing.
  }

  int changes = 0;
  std::vector<float> timerEvents;
};

struct OfflineCase {
  const char* name;
  int maxEnergy;
  int energy;
  int64_t closedFor;  // negative: the clock was set back
  int countdown;      // stored
  int energyAfter;
  float timerAfter;
};

TEST_F(Energy, TimeSpentClosedIsRegainedAtStartUpAndNeverTakesEnergyAway) {
  const std::vector<OfflineCase> rows = {
      {"650 s with 100 s left: one unit, 50 s left", 10, 1, 650, 100, 2, 50},
      {"550 s with 100 s left: the unit due 450 s ago is regained, its remainder carried", 10, 1, 550, 100, 2, 150},
      {"1300 s with 100 s left: three units, a fresh period", 10, 1, 1300, 100, 4, 600},
      {"five hours from empty: up to the maximum", 10, 0, 5 * 3600, 600, 10, 600},
      {"five hours, room for all 30", 40, 0, 5 * 3600, 600, 30, 600},
      {"at the maximum: nothing more", 10, 10, 700, 100, 10, 600},
      {"the clock set back an hour: no energy taken, the countdown kept", 10, 4, -3600, 100, 4, 100},
      {"a stored countdown above its ceiling reads as one period", 10, 1, 100, 5000, 1, 500},
      {"a stored countdown of 0 was due: regained now", 10, 1, 0, 0, 2, 600},
      {"nothing passed", 10, 3, 0, 245, 3, 245},
  };
  for (const OfflineCase& row : rows) {
    SCOPED_TRACE(row.name);
    EnergyController::ResetStatics();
    EnergyController::OnEnergyChanged.Add([this] { ++changes; });
    Resources::UnloadAll();
    UseEnergy(true);
    UseEnergySettings(row.maxEnergy, 5, 600);
    LastRun(row.energy, row.closedFor, row.countdown);
    Start();
    EXPECT_EQ(EnergyController::Energy(), row.energyAfter);
    EXPECT_FLOAT_EQ(EnergyController::Timer(), row.timerAfter);
    EXPECT_GT(EnergyController::Timer(), 0) << "the countdown stays within (0, RecoveryTime]";
    EXPECT_LE(EnergyController::Timer(), 600);
    EXPECT_EQ(CommittedInt(EnergyController::kLastEnergyKey), row.energyAfter);
    EXPECT_EQ(Committed(EnergyController::kLastTimeKey), PreferenceValue(std::string())) << "caught up: no time pending";
    EXPECT_EQ(CommittedInt(EnergyController::kLastTimerKey), 600);
    // The first tick writes the frame's time and the countdown, rounded up.
    Step();
    EXPECT_EQ(Committed(EnergyController::kLastTimeKey), PreferenceValue(std::to_string(Now())));
    EXPECT_EQ(CommittedInt(EnergyController::kLastTimerKey), static_cast<int>(std::ceil(EnergyController::Timer())));
  }
}

TEST_F(Energy, AFirstStartHasTheDefaultEnergyAndAFullPeriodAndUnreadableTimesStartOneToo) {
  UseEnergySettings(10, 5, 600);
  Start();
  EXPECT_EQ(EnergyController::Energy(), 5);
  EXPECT_FLOAT_EQ(EnergyController::Timer(), 600);
  EXPECT_EQ(changes, 1);

  for (const char* stored : {"yesterday", "12ab", ""}) {
    SCOPED_TRACE(stored);
    EnergyController::ResetStatics();
    Preferences::SetInt(EnergyController::kLastEnergyKey, 2);
    Preferences::SetString(EnergyController::kLastTimeKey, stored);
    Preferences::SetInt(EnergyController::kLastTimerKey, 17);
    LogCapture logs;
    Start();
    EXPECT_EQ(EnergyController::Energy(), 2);
    EXPECT_FLOAT_EQ(EnergyController::Timer(), 600) << "a full recovery period, nothing gained";
    EXPECT_EQ(logs.Count("LastTime"), std::string(stored).empty() ? 0 : 1) << logs.Joined();
  }
}

TEST_F(Energy, TheCountdownRunsEveryFrameAndAUnitComesBackWhenItEnds) {
  UseEnergySettings(3, 1, 2);
  Start();
  timerEvents.clear();
  changes = 0;
  runner->SetDelta(0.25f);
  Step(7);
  ASSERT_EQ(timerEvents.size(), 7u) << "one event per tick below the maximum";
  EXPECT_FLOAT_EQ(timerEvents[0], 1.75f);
  EXPECT_FLOAT_EQ(timerEvents[6], 0.25f);
  EXPECT_EQ(changes, 0);
  Step();
  EXPECT_EQ(EnergyController::Energy(), 2);
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(timerEvents.size(), 9u);
  EXPECT_FLOAT_EQ(timerEvents[7], 0) << "the last of the countdown";
  EXPECT_FLOAT_EQ(timerEvents[8], -1) << "then \"unit regained\"";
  EXPECT_FLOAT_EQ(EnergyController::Timer(), 2);
  // Up to the maximum, then the countdown rests at a full period and says nothing.
  Step(8);
  EXPECT_EQ(EnergyController::Energy(), 3);
  timerEvents.clear();
  Step(20);
  EXPECT_TRUE(timerEvents.empty());
  EXPECT_FLOAT_EQ(EnergyController::Timer(), 2);
  EXPECT_EQ(CommittedInt(EnergyController::kLastTimerKey), 2);
}

TEST_F(Energy, ChangesAreClampedStoredAndAnnouncedOnlyWhenTheyChangeSomething) {
  UseEnergySettings(5, 4, 600);
  Start();
  changes = 0;
  EnergyController::AddEnergy(3);
  EXPECT_EQ(EnergyController::Energy(), 5) << "at most the maximum";
  EXPECT_EQ(changes, 1);
  EnergyController::AddEnergy(1);
  EXPECT_EQ(changes, 1) << "no change, no event";
  EnergyController::SetEnergy(0);
  changes = 0;
  EnergyController::RemoveEnergy();
  EXPECT_EQ(EnergyController::Energy(), 0);
  EXPECT_EQ(changes, 0);
  EnergyController::AddEnergy(INT_MAX);
  EXPECT_EQ(EnergyController::Energy(), 5);
  EXPECT_EQ(CommittedInt(EnergyController::kLastEnergyKey), 5);
}

TEST_F(Energy, WithEnergyNotInUseNothingRunsAndNothingIsStored) {
  Resources::UnloadAll();
  UseEnergy(false);
  UseEnergySettings(5, 4, 600);
  Start();
  EnergyController::AddEnergy(3);
  Step(5);
  EXPECT_EQ(EnergyController::Energy(), 0);
  EXPECT_FALSE(EnergyController::Running());
  EXPECT_TRUE(timerEvents.empty());
  for (const char* key : {EnergyController::kLastEnergyKey, EnergyController::kLastTimeKey, EnergyController::kLastTimerKey})
    EXPECT_EQ(Committed(key), std::nullopt) << key;
  // The bar and every energy-only element switch themselves off.
  Object* canvas = MakeCanvas();
  Object* bar = Place("prefabs/economy/EnergyBar", canvas);
  Object* extra = Object::Create("FuelOnly", canvas);
  extra->AddComponent<RectTransform>();
  extra->AddComponent<AddEnergyTextUI>();
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_FALSE(extra->activeSelf());
}

TEST_F(Energy, ADesignerRecordWithNegativeValuesIsUsedAsZeroWithOneLineEach) {
  UseEnergySettings(-2, 3, -60);
  LogCapture logs;
  Start();
  EXPECT_EQ(logs.Count("MaxEnergy"), 1) << logs.Joined();
  EXPECT_EQ(logs.Count("RecoveryTime"), 1);
  EXPECT_EQ(EnergyController::Energy(), 0);
  Step(3);
}

TEST_F(Energy, WithNoRecoveryTimeAUnitComesBackEveryFrameAndNothingOffline) {
  UseEnergySettings(4, 0, 0);
  LastRun(0, 10'000, 0);
  Start();
  EXPECT_EQ(EnergyController::Energy(), 0);
  Step(3);
  EXPECT_EQ(EnergyController::Energy(), 3);
}

// Time in the background: no frames run while the game is away. Coming back, the window's focus
// event reaches the store in the frame's events phase, before the scheduler's step of that
// frame writes the time again, so the catch-up counts the whole absence.
TEST_F(Energy, FocusRegainedAfterTimeInTheBackgroundCatchesUpBeforeTheNextTickWritesTheTime) {
  UseEnergySettings(20, 2, 600);
  Start();
  Step(60);
  const float before = EnergyController::Timer();
  // A platform that reports focus once, at the head of a frame, as the window's events do.
  bool focusBack = false;
  FrameLoopDescription loop = FrameLoop::GetCurrent();
  loop.Insert(FrameLoop::kEvents, {"Focus", [&] {
                                     if (!focusBack) return;
                                     focusBack = false;
                                     Application::OnFocusChanged().Raise(true);
                                   }});
  FrameLoop::Set(loop);
  Application::OnFocusChanged().Raise(false);
  runner->clock().Advance(2 * 3600 + 150);  // two and a half minutes over two hours away
  focusBack = true;
  Step();
  EXPECT_EQ(EnergyController::Energy(), 2 + 12) << "twelve periods in 7350 s";
  EXPECT_NEAR(EnergyController::Timer(), before + 12 * 600 - 7350, 1.1f) << "the countdown goes on from where it was";
  // Focus lost and regained while frames go on (a desktop window): nothing extra.
  changes = 0;
  Application::OnFocusChanged().Raise(false);
  Step(30);
  Application::OnFocusChanged().Raise(true);
  Step();
  EXPECT_EQ(changes, 0);
}

TEST_F(Energy, WithoutTheFocusCatchUpTheFirstTickAfterTheAbsenceWouldLoseIt) {
  // The fault the focus catch-up mends: a tick writes the time of its frame, so after it the
  // absence can no longer be told from the store.
  UseEnergySettings(10, 2, 600);
  Start();
  Step(5);
  runner->clock().Advance(3600);
  Step();
  EXPECT_EQ(Committed(EnergyController::kLastTimeKey), PreferenceValue(std::to_string(Now())));
  Application::OnFocusChanged().Raise(true);
  EXPECT_EQ(EnergyController::Energy(), 2) << "too late: the time was written";
}

// --- The views ---

struct BarCase {
  const char* name;
  int energy;
  bool adReady;
  bool timer, full, plus;
};

TEST_F(Energy, TheBarShowsTheCountdownOrFullAndOffersTheRefillOnlyBelowItsThresholdWithAnAdvertisement) {
  UseEnergySettings(5, 5, 600, 2);
  StartRewards();
  Start();
  Object* bar = Place("prefabs/economy/EnergyBar", MakeCanvas());
  const std::vector<BarCase> rows = {
      {"full, an advertisement ready", 5, true, false, true, false},
      {"below full, well above the threshold", 4, true, true, false, false},
      {"one above the threshold: hidden", 3, true, true, false, false},
      {"at the threshold", 2, true, true, false, true},
      {"empty", 0, true, true, false, true},
  };
  for (const BarCase& row : rows) {
    SCOPED_TRACE(row.name);
    EnergyController::SetEnergy(row.energy);
    ASSERT_EQ(Kestrova::IsAdAvailable(AdType::RewardedVideo), row.adReady);
    EXPECT_EQ(bar->FindChild("Timer")->activeSelf(), row.timer);
    EXPECT_EQ(bar->FindChild("Full")->activeSelf(), row.full);
    EXPECT_EQ(bar->FindChild("Plus")->activeSelf(), row.plus);
    EXPECT_EQ(bar->FindChild("Plus")->GetComponent<Button>()->interactable, row.plus);
    EXPECT_EQ(bar->FindChild("Count")->GetComponent<Text>()->text, std::to_string(row.energy) + "/5");
  }
  // No advertisement: no offer, also when the bar is switched on again.
  mediation->settings().Fills = false;
  Kestrova::ShowRewardVideo("drain");
  StepSeconds(1.5f);
  Step(3);
  bar->SetActive(false);
  bar->SetActive(true);
  EXPECT_FALSE(bar->FindChild("Plus")->activeSelf());
}

struct DurationCase {
  const char* pattern;
  float seconds;
  const char* text;
};

TEST_F(Energy, TheCountdownReadsMinutesAndSecondsRoundedUp) {
  const std::vector<DurationCase> rows = {
      {"MM:SS", 599.98f, "10:00"}, {"MM:SS", 65, "01:05"},       {"MM:SS", 0.2f, "00:01"},
      {"MM:SS", 0, "00:00"},       {"MM:SS", 3905, "65:05"},     {"HH:MM:SS", 3905, "01:05:05"},
      {"mm:ss", 59.5f, "01:00"},   {"m:ss", 9.2f, "0:10"},       {"MM:SS", -0.4f, "00:00"},
      {"MM:SS", NAN, "00:00"},     {"'in 'MM\\:SS", 61, "in 01:01"},
  };
  for (const DurationCase& row : rows)
    EXPECT_EQ(EnergyTimeTextUI::FormatDuration(row.pattern, row.seconds), row.text) << row.pattern << " " << row.seconds;
}

TEST_F(Energy, TheCountdownLabelWritesNothingBeforeItsFirstEventAndNeverShowsTheRegainedSignalAsATime) {
  UseEnergySettings(5, 1, 3);
  Start();
  Object* bar = Place("prefabs/economy/EnergyBar", MakeCanvas());
  Text* timer = bar->FindChild("Timer")->GetComponent<Text>();
  EXPECT_EQ(timer->text, "") << "nothing until the first event";
  Step();
  EXPECT_EQ(timer->text, "00:03");
  std::vector<std::string> texts;
  EnergyController::OnTimerChanged.Add([&](float) { texts.push_back(timer->text); });
  runner->SetDelta(0.25f);  // under the longest frame (1/3 s)
  Step(12);
  ASSERT_EQ(EnergyController::Energy(), 2);
  EXPECT_EQ(texts.back(), "00:03") << "after \"unit regained\" the label shows the fresh countdown, not 00:01";
  for (const std::string& t : texts) EXPECT_EQ(t.find('-'), std::string::npos) << t;
}

TEST_F(Energy, TheRefillPaidByATicketOrAnAdvertisementAddsItsUnitsAndRaisesItsEvent) {
  UseEnergySettings(5, 1, 600, 4);
  StartRewards(1);
  Start();
  Object* bar = Place("prefabs/economy/EnergyBar", MakeCanvas());
  auto* refill = bar->FindChild("Plus")->GetComponent<EnergyReward>();
  int got = 0;
  refill->OnGet.AddListener([&] { ++got; });
  bar->FindChild("Plus")->GetComponent<Button>()->Click();
  EXPECT_EQ(EnergyController::Energy(), 2) << "a ticket pays at once";
  EXPECT_EQ(got, 1);
  bar->FindChild("Plus")->GetComponent<Button>()->Click();
  EXPECT_EQ(EnergyController::Energy(), 2) << "the advertisement shows first";
  StepSeconds(1.6f);
  Step(3);
  EXPECT_EQ(EnergyController::Energy(), 3);
  EXPECT_EQ(got, 2);
  // Closed before its reward: nothing.
  StepSeconds(0.3f);
  refill->UI_Get();
  Step(3);
  ASSERT_TRUE(mediation->isShowing());
  mediation->FinishShow(false);
  Step(5);
  EXPECT_EQ(EnergyController::Energy(), 3);
  EXPECT_EQ(got, 2);
}

TEST_F(Energy, TheOutOfEnergyWindowOpensForTheRegisteredComponentAndForNoneOnceItsSceneIsGone) {
  UseEnergySettings(5, 0, 600);
  StartRewards();
  Start();
  OutOfEnergy::Show();  // nothing registered yet: nothing happens
  Object* owner = Place("prefabs/economy/OutOfEnergyWindow");
  Object* window = owner->FindChild("Window");
  EXPECT_FALSE(window->activeSelf());
  OutOfEnergy::Show();
  EXPECT_TRUE(window->activeSelf());
  owner->GetComponent<OutOfEnergy>()->Hide();
  EXPECT_FALSE(window->activeSelf());
  // The refill in the window closes it when paid.
  OutOfEnergy::Show();
  window->FindChild("Panel/Refill")->GetComponent<Button>()->Click();
  StepSeconds(1.6f);
  Step(3);
  EXPECT_EQ(EnergyController::Energy(), 1);
  EXPECT_FALSE(window->activeSelf());
  // After the scene went, the old registration reads none.
  LoadNewScene({});
  OutOfEnergy::Show();
  Step();
}

}  // namespace
