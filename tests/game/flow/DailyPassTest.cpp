// The seven-day pass as the player meets it on the map of the shipped game scene, with the wall
// clock in the test's hand: when the window opens over a week of visits (the same day, the next
// day, a gap, the last day and after, the first visit on the third level), what a claim pays,
// and the claim button's guards.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/Clock.h"
#include "game/flow/economy/DailyController.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/vehicle/parts/SkinChanger.h"
#include "game/flow/economy/TicketInApp.h"
#include "game/vehicle/parts/ParticleChanger.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::Preferences;

namespace {

constexpr const char* kWindow = "Map/DailyPass/PassWindow";

// Noon of 10 March 2026, UTC, and `days` later.
DateTime Day(int days) { return DateTime::FromCalendar(2026, 3, 10, 12, 0, 0, 0, DateTimeKind::Utc).AddDays(days); }

class DailyPass : public GameSceneFixture {
 protected:
  void SetUp() override {}

  /// A new start of the game on the map, with `level` the current level, at `now`: the game
  /// scene as the loading screen opens it. Stored progress carries over from earlier visits.
  void Visit(int level, DateTime now, int localOffsetSeconds = 0) {
    Stop();
    Start();
    runner->clock().SetUtcNow(now);
    runner->clock().SetLocalOffset(localOffsetSeconds);
    GiveConsent();
    Preferences::SetInt("MaxLevel", 3);  // levels behind: no first-level wipe, the map stays up
    Preferences::SetInt("CurrentLevel", level);
    ASSERT_NE(OpenGame(), nullptr);
    Step();
  }
  /// A player who never played: no process running, nothing stored.
  void FreshStore() {
    Stop();
    store->clear();
  }
  static bool WindowOpen() { return Shown(kWindow); }
  static std::string Entry(int day) { return std::string(kWindow) + "/Days/Day" + std::to_string(day + 1); }
  /// How each day's entry looks: 'a' ahead, 'c' claimed, 'o' open (neither).
  static std::string Marks() {
    std::string marks;
    for (int d = 0; d < 7; ++d)
      marks += Shown(Entry(d) + "/Back") ? 'a' : Shown(Entry(d) + "/Claimed") ? 'c' : 'o';
    return marks;
  }
  void Claim() { Click(std::string(kWindow) + "/Claim"); }
  static int PassDay() { return Preferences::GetInt("PassDay", 0); }
};

TEST_F(DailyPass, AWeekOfVisitsOpensTheWindowOncePerNewDayAndClaimsMoveThePassOn) {
  struct VisitCase {
    int level;
    int day;         // days after the first visit
    bool claim;      // the player presses the claim button
    bool opens;      // the window opens by itself
    const char* marks;  // the entries as shown when the window opened
    int passDayAfter;
  };
  const std::vector<VisitCase> week = {
      {0, 0, false, false, "", 0},          // first visits before the third level: nothing
      {1, 0, false, false, "", 0},
      {2, 0, true, true, "oaaaaaa", 1},     // the third level's visit opens day 1
      {2, 0, false, false, "", 1},          // the same day again: closed
      {1, 1, false, true, "coaaaaa", 1},    // the next day, on any level; not claimed
      {1, 2, true, true, "coaaaaa", 2},     // the unclaimed day is still the one to claim
      {0, 6, true, true, "ccoaaaa", 3},     // a gap of days moves the pass by one claim only
      {0, 7, true, true, "cccoaaa", 4},
      {0, 8, true, true, "ccccoaa", 5},
      {0, 9, true, true, "cccccoa", 6},
      {0, 10, true, true, "cccccco", 7},    // the seventh claim ends the pass
      {0, 11, false, false, "", 7},         // and the window never opens again
  };
  FreshStore();
  for (size_t i = 0; i < week.size(); ++i) {
    const VisitCase& v = week[i];
    SCOPED_TRACE("visit " + std::to_string(i) + " (level index " + std::to_string(v.level) + ", day " +
                 std::to_string(v.day) + ")");
    Visit(v.level, Day(v.day));
    ASSERT_EQ(WindowOpen(), v.opens);
    if (v.opens) {
      EXPECT_EQ(Marks(), v.marks);
    }
    if (v.claim) {
      Claim();
      EXPECT_TRUE(Shown(Entry(v.passDayAfter - 1) + "/Claimed"));
      EXPECT_FALSE(Shown(std::string(kWindow) + "/Claim")) << "the claim button goes with the claim";
    }
    EXPECT_EQ(PassDay(), v.passDayAfter);
    EXPECT_EQ(DailyController::CurrentDay, v.passDayAfter);
    // No time is stored before the pass first opens, nor after it ended.
    const bool timeStored = Preferences::HasKey("LastGameTime");
    EXPECT_EQ(timeStored, i >= 2);
    if (i == week.size() - 1) {
      EXPECT_EQ(DailyController::DecodeTime(Preferences::GetString("LastGameTime"))->day(), Day(10).day())
          << "the last visit after the end stored no new time";
    }
  }
}

TEST_F(DailyPass, EachDayPaysItsRewardOnceAndTheSkinsWaitForTheDriver) {
  FreshStore();
  struct Reward {
    int day;
    std::function<int()> read;
    int before, after;
    const char* what;
  };
  const std::vector<Reward> rewards = {
      {0, [] { return MoneyUI::Money(); }, 36, 136, "100 coins on a first wallet of 36"},
      {1, [] { return TicketInApp::TicketsCount; }, 0, 1, "one ticket"},
      {2, [] { return Preferences::GetInt(ParticleChanger::ParticlePrefsKey, -1); }, -1, 0, "the spark trail"},
      {3, [] { return MoneyUI::Money(); }, 136, 386, "250 coins"},
      {4, [] { return Preferences::GetInt("UnlockSkinRacer", 0); }, 0, 1, "the racer skin"},
      {5, [] { return TicketInApp::TicketsCount; }, 1, 3, "two tickets"},
      {6, [] { return Preferences::GetInt("UnlockSkinAstronaut", 0); }, 0, 1, "the astronaut skin"},
  };
  for (const Reward& r : rewards) {
    SCOPED_TRACE(r.what);
    Visit(r.day == 0 ? 2 : 0, Day(r.day));
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(r.read(), r.before);
    Claim();
    EXPECT_EQ(r.read(), r.after);
    EXPECT_EQ(Preferences::GetInt("LastRewardedDay", -1), r.day);
    if (r.day == 4) {
      EXPECT_EQ(Preferences::GetString(SkinChanger::SaveKey), "Racer") << "no driver on the map: stored";
    }
  }
  EXPECT_EQ(Preferences::GetString(SkinChanger::SaveKey), "Astronaut");
  EXPECT_EQ(Preferences::GetInt("UnlockSkinRacer", 0), 1) << "equipping another skin keeps earlier unlocks";
}

TEST_F(DailyPass, ASecondPressOrAPressWithNothingToClaimChangesNothing) {
  FreshStore();
  Visit(2, Day(0));
  ASSERT_TRUE(WindowOpen());
  DailyController* controller = DailyController::Instance.get();
  ASSERT_NE(controller, nullptr);
  controller->UI_Get();
  controller->UI_Get();  // the button is gone after the first, but a second call must not claim again
  EXPECT_EQ(PassDay(), 1);
  EXPECT_EQ(MoneyUI::Money(), 136);

  // A finished pass: opened by other wiring, no day is left to register, and the button claims
  // nothing.
  Preferences::SetInt("PassDay", 7);
  Preferences::SetInt("LastRewardedDay", 6);
  ASSERT_NE(OpenGame(), nullptr);
  Step();
  EXPECT_FALSE(WindowOpen());
  Find(kWindow)->SetActive(true);
  EXPECT_EQ(Marks(), "ccccccc");
  const int money = MoneyUI::Money();
  DailyController::Instance->UI_Get();
  EXPECT_EQ(PassDay(), 7);
  EXPECT_EQ(MoneyUI::Money(), money);
}

TEST_F(DailyPass, TheCalendarDayIsTheLocalOneAndTheYearIsNotCompared) {
  struct Case {
    const char* what;
    DateTime last;  // UTC of the visit that stored the time
    DateTime now;
    int offset;  // local offset, seconds
    bool opens;
  };
  const DateTime noon = Day(0);
  const std::vector<Case> cases = {
      {"an hour later", noon, noon.AddSeconds(3600), 0, false},
      {"past local midnight", noon, noon.AddSeconds(12.5 * 3600), 0, true},
      {"past UTC midnight, still the same local day", noon.AddSeconds(10 * 3600), noon.AddSeconds(13 * 3600), -5 * 3600,
       false},
      {"a year later on the same date", noon, DateTime::FromCalendar(2027, 3, 10, 12, 0, 0, 0, DateTimeKind::Utc), 0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshStore();
    Visit(2, c.last, c.offset);  // the first open, which stores the time
    ASSERT_TRUE(WindowOpen());
    Visit(2, c.now, c.offset);
    EXPECT_EQ(WindowOpen(), c.opens);
  }
}

TEST_F(DailyPass, TheStoredTimeIsUtcTicksMarkedLocalAndABadOneCountsAsNeverStored) {
  // The encoding: UTC ticks with the top bit set, as signed decimal digits; read back as local.
  Start();
  runner->clock().SetLocalOffset(3 * 3600);
  const DateTime utc = Day(0);
  const std::string text = DailyController::EncodeTime(utc);
  EXPECT_EQ(text, std::to_string(static_cast<int64_t>(static_cast<uint64_t>(utc.ticks) | (uint64_t{1} << 63))));
  EXPECT_EQ(text.front(), '-');
  std::optional<DateTime> back = DailyController::DecodeTime(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->kind, DateTimeKind::Local);
  EXPECT_EQ(back->hour(), 15);
  for (const char* bad : {"", "yesterday", "12abc", "99999999999999999999", "4611686018427387903"})
    EXPECT_FALSE(DailyController::DecodeTime(bad).has_value()) << bad;

  // A damaged value: a visit on level 0 stores nothing; on level 2 the window opens.
  FreshStore();
  for (int level : {0, 2}) {
    Visit(level, Day(0));
    Preferences::SetString("LastGameTime", "not a time");
    engine::LogCapture logs;
    ASSERT_NE(OpenGame(), nullptr);
    Step();
    EXPECT_EQ(WindowOpen(), level == 2);
    EXPECT_EQ(logs.Count("\"LastGameTime\" 'not a time' is no time"), 1);
  }
  EXPECT_TRUE(DailyController::DecodeTime(Preferences::GetString("LastGameTime")).has_value());
}

}  // namespace

namespace {

// The development switch: a later set-up in the same process, once a day was claimed, stores
// yesterday as the last visit, so the window opens again.
TEST_F(DailyPass, TheDebugSwitchReopensTheWindowAtALaterSetUpOfTheProcess) {
  FreshStore();
  Visit(2, Day(0));
  ASSERT_TRUE(WindowOpen());
  Claim();
  ASSERT_EQ(DailyController::CurrentDay, 1);
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "release");
    engine::Object* holder = engine::Object::Create("DebugPass");
    engine::Object* window = engine::Object::Create("Window", holder);
    window->SetActive(false);
    holder->SetActive(false);
    auto* controller = holder->AddComponent<DailyController>();
    controller->debug = debug;
    controller->window = window;
    holder->SetActive(true);
    EXPECT_EQ(window->activeSelf(), debug);
    engine::Object::DestroyImmediate(holder);
  }
}

}  // namespace
