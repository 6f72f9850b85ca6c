// The analytics fan-out: each game event as the game flow sends it, to the publisher analytics
// service and the metrics service with its parameters; the level and reward milestones; the
// advertisement events and revenue; the log lines of the sends and their line format.
#include <gtest/gtest.h>

#include <ostream>

#include "PublisherFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RecentList.h"
#include "game/services/publisher/AttributionEvents.h"
#include "game/services/publisher/CompactJson.h"
#include "game/services/publisher/RewardedVideoAnalyticsImplementor.h"

using namespace engine;

namespace {

class Analytics : public PublisherFixture {
 protected:
  std::vector<std::string> AttributionEventNames() const { return attribution->events(); }
  std::vector<std::string> AppAnalyticsEventNames() const {
    std::vector<std::string> out;
    for (const auto& e : appAnalytics->events()) out.push_back(e.name);
    return out;
  }
  // Reports a level as won. The failed outcome needs `false` as the second argument, so tests that
  // want it call NotifyLevelCompleted directly.
  static void Complete(int level) { Kestrova::NotifyLevelCompleted(level, true); }
};

// One call of the game flow with what it must leave behind. `json` is compared with the records of
// both services, while `logged` is the same pairs as the log prints them, so {"level_number":1}
// becomes [level_number, 1].
struct FlowCall {
  const char* moment;
  std::function<void()> call;
  const char* event;
  const char* json;
  const char* logged;
};

// The rows run in order against one started SDK, so each is checked by what it adds to the records
// and not by the whole record. A new event belongs here with its JSON and its log form, at its
// place in the flow.
TEST_F(Analytics, EachGameEventOfAPlayedLevelReachesBothServicesWithItsParameters) {
  UseSettings();
  // The calls the game flow makes across two levels: build, launch, win (paid by a ticket at
  // the level end), build, launch, fall, back to the map.
  const std::vector<FlowCall> rows = {
      {"level 1 starts", [] { Kestrova::NotifyStartBuildCar(1, 1); }, "start_build_car",
       R"({"level_number":1,"count_attempts":1})", "[level_number, 1] [count_attempts, 1]"},
      {"launch: building ends", [] { Kestrova::NotifyEndBuildCar(1, 1, "level"); }, "end_build_car",
       R"({"level_number":1,"count_attempts":1,"placement":"level"})",
       "[level_number, 1] [count_attempts, 1] [placement, level]"},
      {"launch: the level starts", [] { Kestrova::NotifyLevelStart(1); }, "game_start_level", R"({"level_number":1})",
       "[level_number, 1]"},
      {"a ticket pays the reward", [] { Kestrova::NotifyCustomEvent("use_ticket", {{"placement", "Reward_end_level"}}); },
       "use_ticket", R"({"placement":"Reward_end_level"})", "[placement, Reward_end_level]"},
      {"the winning restart", [] { Kestrova::NotifyLevelCompleted(1, true); }, "game_complete_level",
       R"({"level_number":1})", "[level_number, 1]"},
      {"level 2 starts", [] { Kestrova::NotifyStartBuildCar(2, 1); }, "start_build_car",
       R"({"level_number":2,"count_attempts":1})", "[level_number, 2] [count_attempts, 1]"},
      {"launch", [] { Kestrova::NotifyEndBuildCar(2, 1, "level"); }, "end_build_car",
       R"({"level_number":2,"count_attempts":1,"placement":"level"})",
       "[level_number, 2] [count_attempts, 1] [placement, level]"},
      {"launch", [] { Kestrova::NotifyLevelStart(2); }, "game_start_level", R"({"level_number":2})", "[level_number, 2]"},
      {"the failure restart", [] { Kestrova::NotifyLevelCompleted(2, false); }, "game_fail_level",
       R"({"level_number":2})", "[level_number, 2]"},
      {"the rebuilt level", [] { Kestrova::NotifyStartBuildCar(2, 2); }, "start_build_car",
       R"({"level_number":2,"count_attempts":2})", "[level_number, 2] [count_attempts, 2]"},
      {"back to the map", [] { Kestrova::NotifyEndBuildCar(2, 2, "map"); }, "end_build_car",
       R"({"level_number":2,"count_attempts":2,"placement":"map"})",
       "[level_number, 2] [count_attempts, 2] [placement, map]"},
  };
  // The index loop keeps the whole flow in one test. The ASSERT lines stop at the first row that
  // sends nothing or sends twice, because from there on `back()` would show another row's event.
  for (size_t i = 0; i < rows.size(); ++i) {
    const FlowCall& row = rows[i];
    // A new capture for each row: start_build_car occurs three times in the table, and a shared
    // capture would mix the lines of earlier rows into the count.
    LogCapture logs;
    // The sizes are taken before the call, so the checks below prove that exactly one event was
    // added to each service, and that `back()` is that event.
    const size_t wrenBefore = WrenEvents().size(), metricsBefore = metrics->events().size();
    row.call();
    ASSERT_EQ(WrenEvents().size(), wrenBefore + 1) << row.moment;
    EXPECT_EQ(WrenEvents().back(), std::make_pair(std::string(row.event), std::string(row.json))) << row.moment;
    ASSERT_EQ(metrics->events().size(), metricsBefore + 1) << row.moment;
    EXPECT_EQ(metrics->events().back().name, row.event) << row.moment;
    // The metrics service holds typed parameters and not text. Writing them through CompactJson
    // lets one expected string serve both services, and it also checks the order of the pairs.
    EXPECT_EQ(CompactJson::Write(metrics->events().back().parameters), row.json) << "the same parameters";
    EXPECT_EQ(metrics->buffered(), 0u) << "the metrics buffer is sent at once";
    // The expected text has no timestamp, although LogLine puts one first, so Count has to find
    // the text inside a longer line. Exactly 1 also rules out the same send being logged twice.
    EXPECT_EQ(logs.Count(std::string("Kestrova: Send Event to Metrics: ") + row.event + " with parameters: " + row.logged),
              1)
        << row.moment << "\n"
        << logs.Joined();
  }
}

// `json` holds the properties left after the repeated key is dropped, and `error` is the log text
// that names the dropped key.
struct DuplicateCase {
  const char* name;
  std::function<void()> call;
  const char* json;
  const char* error;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// DuplicateCase. It makes a failure print the case name in place of the raw bytes of the struct.
void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds parameters to a fixture that is a plain test class, so TEST_P gets
// GetParam() and keeps the helpers of Analytics.
class AnalyticsDuplicates : public Analytics, public ::testing::WithParamInterface<DuplicateCase> {};

// The first value of a key wins. NotifyLevelStart(3, &kModeTwice) puts its own level_number 3
// first, so the 9 from the parameters is dropped; then mode "hard" is kept and "easy" dropped,
// which leaves {"level_number":3,"mode":"hard"}. The error is counted for one key per case:
// level_number in LevelStart, mode in LevelCompleted.
TEST_P(AnalyticsDuplicates, ARepeatedKeyIsDroppedWithOneErrorAndTheEventIsSent) {
  UseSettings();
  LogCapture logs;
  GetParam().call();
  ASSERT_FALSE(WrenEvents().empty());
  EXPECT_EQ(WrenEvents().back().second, GetParam().json);
  EXPECT_EQ(logs.Count(GetParam().error), 1) << logs.Joined();
}

// Holds both kinds of repeat: level_number clashes with the level given as an argument, and mode
// clashes within the list itself. It has static storage, so the lambdas below can take its address
// without capturing anything.
const AnalyticsParams kModeTwice = {{"level_number", 9}, {"mode", "hard"}, {"mode", "easy"}};

// The last argument turns the case name into a part of the test name. GoogleTest accepts only
// letters, digits and underscores there, and each name must be unique in the suite, so keep the
// `name` fields free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsDuplicates,
    ::testing::Values(
        DuplicateCase{"LevelStart", [] { Kestrova::NotifyLevelStart(3, &kModeTwice); },
                      R"({"level_number":3,"mode":"hard"})", "Kestrova: NotifyLevelStart already contain key level_number"},
        DuplicateCase{"LevelCompleted", [] { Kestrova::NotifyLevelCompleted(3, false, &kModeTwice); },
                      R"({"level_number":3,"mode":"hard"})", "Kestrova: NotifyLevelCompleted already contain key mode"},
        DuplicateCase{"CustomEvent",
                      [] { Kestrova::NotifyCustomEvent("use_ticket", {{"placement", "a"}, {"placement", "b"}}); },
                      R"({"placement":"a"})", "Kestrova: NotifyCustomEvent already contain key placement"}),
    [](const auto& row) { return std::string(row.param.name); });

// A milestone is sent when a won level is above the stored mark, is a multiple of 5 and is at most
// 20. The mark itself follows every higher won level, whether or not that level is a milestone.
TEST_F(Analytics, LevelMilestonesFollowTheHighWaterMarkForMultiplesOf5UpTo20) {
  UseSettings();
  LogCapture logs;
  // Levels 1 to 4 raise the mark without sending anything, so after the loop the lists hold the
  // one event of level 5.
  for (int level = 1; level <= 5; ++level) {
    Complete(level);
    EXPECT_EQ(Preferences::GetInt(Kestrova::kCurrentNotifiedLevelCompleteKey), level);
  }
  EXPECT_EQ(AttributionEventNames(), std::vector<std::string>{"af_level_achieved5"});
  EXPECT_EQ(AppAnalyticsEventNames(), std::vector<std::string>{"af_level_achieved5"});
  EXPECT_EQ(logs.Count("Kestrova: Send Event to Attribution: af_level_achieved5 with parameters: "), 1);
  // Count would also accept a line that goes on after the event name. Testing the end of the line
  // proves that nothing follows it, unlike the attribution line above, which goes on with " with
  // parameters: ".
  int bare = 0;
  for (const auto& [level, line] : logs.lines())
    bare += line.ends_with("Kestrova: Send Event to AppAnalytics: af_level_achieved5");
  EXPECT_EQ(bare, 1) << "app analytics' line has no parameters part";

  // Level 5 equals the mark, so it is not sent again. The failed level 10 must neither send nor
  // raise the mark: had it raised the mark to 10, the won level 10 in the loop below would send
  // nothing.
  Complete(5);
  Kestrova::NotifyLevelCompleted(10, false);
  EXPECT_EQ(AttributionEventNames().size(), 1u) << "a level at the mark, or failed, sends none";
  // 25 is a multiple of 5 but beyond the last milestone, so it adds no event while the mark still
  // moves from 20 to 25.
  for (int level : {10, 15, 20, 25}) Complete(level);
  EXPECT_EQ(AttributionEventNames(), (std::vector<std::string>{"af_level_achieved5", "af_level_achieved10",
                                                               "af_level_achieved15", "af_level_achieved20"}));
  EXPECT_EQ(AppAnalyticsEventNames().size(), 4u);
  EXPECT_EQ(Preferences::GetInt(Kestrova::kCurrentNotifiedLevelCompleteKey), 25) << "the mark rises past 20";
}

// The legacy mode keeps no mark, so winning level 10 twice sends its event twice. Level 3 is no
// multiple of 5 and sends nothing in this mode either.
TEST_F(Analytics, InLegacyModeEveryCompletionOfAMilestoneLevelSendsIt) {
  UseSettings([](Settings& s) { s.AnalyticsSettings.UseLegacyEventSystem = true; });
  Complete(10);
  Complete(10);
  Complete(3);
  EXPECT_EQ(AttributionEventNames(), (std::vector<std::string>{"af_level_achieved10", "af_level_achieved10"}));
  EXPECT_EQ(AppAnalyticsEventNames().size(), 2u);
  EXPECT_FALSE(Preferences::HasKey(Kestrova::kCurrentNotifiedLevelCompleteKey)) << "the mark is untouched";
}

// The mark is shared by both services and does not depend on attribution being on: one win of
// level 5 reaches app analytics alone and still stores 5.
TEST_F(Analytics, WithAttributionOffAppAnalyticsStillGetsTheMilestoneAndTheMarkRises) {
  UseSettings([](Settings& s) { s.AnalyticsSettings.IsAttributionEnabled = false; });
  Complete(5);
  EXPECT_TRUE(AttributionEventNames().empty());
  EXPECT_EQ(AppAnalyticsEventNames(), std::vector<std::string>{"af_level_achieved5"});
  EXPECT_EQ(Preferences::GetInt(Kestrova::kCurrentNotifiedLevelCompleteKey), 5);
}

// The mark lives in two places, in the preferences and in a cached value. The first half of the
// test needs the stored one, the second half the cached one.
TEST_F(Analytics, TheLevelMarkHoldsAcrossARestartAndTheFirstLevelWipe) {
  UseSettings();
  for (int level = 1; level <= 5; ++level) Complete(level);
  ASSERT_EQ(AttributionEventNames().size(), 1u);

  // A restart of the game: the statics start again, the stored mark is read.
  Restart();
  // The records start empty after the restart, so an empty list here means that the stored 5 was
  // read and level 5 counted as already notified. Level 10 is above it and is the first event of
  // the new run.
  Complete(5);
  EXPECT_TRUE(AttributionEventNames().empty());
  Complete(10);
  EXPECT_EQ(AttributionEventNames(), std::vector<std::string>{"af_level_achieved10"});

  // The first-level wipe keeps the publisher's counters; were the mark deleted during the run,
  // the cached mark would still hold for the rest of it.
  Preferences::DeleteKey(Kestrova::kCurrentNotifiedLevelCompleteKey);
  // With the key gone, a mark read from storage again would start below 10 and this win would send
  // af_level_achieved10 a second time. The size staying at 1 shows that the cached 10 decides.
  Complete(10);
  EXPECT_EQ(AttributionEventNames().size(), 1u);
}

// The run is split 4 + 11 around a restart. The count must go on from 4, so the first reward after
// the restart is the 5th, the sixth is the 10th, and the last brings the total to 15, which is no
// milestone.
TEST_F(Analytics, RewardMilestonesCountRewardsToTheirEndThe5thAnd10thOnly) {
  // An advertisement of 0.05 s ends well within the 0.15 s that `watch` steps, so each call of
  // `watch` covers a whole advertisement with its reward.
  mediation->settings().AdSeconds = 0.05f;
  StartWithAdvertising([](Settings& s) { s.AdvertisingSettings.SupportedAdModules = AdType::RewardedVideo; });
  // Shows one advertisement and runs it to its end. The additional frame gives work left for the
  // next step the time to run before the next advertisement is asked for.
  auto watch = [&] {
    Kestrova::ShowRewardVideo("reward_buy_part");
    runner->StepSeconds(0.15f);
    Step();
  };
  for (int i = 0; i < 4; ++i) watch();
  // A restart of the game in between: the count is read from storage at every reward.
  Restart();
  // The restart ends the SDK's run, so it has to be started again, with the same single kind of
  // advertisement, before anything can be shown.
  StartWithAdvertising([](Settings& s) { s.AdvertisingSettings.SupportedAdModules = AdType::RewardedVideo; });
  for (int i = 0; i < 11; ++i) watch();
  // This is the check that proves the count is kept. A count that began again at the restart would
  // also pass 5 and 10 within 11 rewards, but it would end at 11 and not at 15.
  EXPECT_EQ(Preferences::GetInt(RewardedVideoAnalyticsImplementor::kRewardedVideoCountKey), 15);
  std::vector<std::string> milestones;
  // Attribution may receive other events in the same run, so the list is cut down to the reward
  // milestones before the exact comparison.
  for (const std::string& e : AttributionEventNames())
    if (e.starts_with("af_ad_reward")) milestones.push_back(e);
  EXPECT_EQ(milestones, (std::vector<std::string>{"af_ad_reward5", "af_ad_reward10"}));
  int appMilestones = 0;
  for (const std::string& e : AppAnalyticsEventNames()) appMilestones += e.starts_with("af_ad_reward");
  EXPECT_EQ(appMilestones, 2);
  // 11 and not 15, because the records of the first four advertisements went with the restart.
  EXPECT_EQ(WrenJsonOf("ad_rewarded_complete"),
            std::vector<std::string>(11, R"({"placement":"reward_buy_part","ad_network":"StandInNetwork"})"));
}

// The two services are compared at one instant, when the advertisement opens, and the publisher
// service is looked at again after the step. The later look shows that the event was delayed and
// not lost.
TEST_F(Analytics, TheRewardedStartGoesToMetricsAtOnceAndToThePublisherServiceByTheSchedulersNextStep) {
  StartWithAdvertising();
  // Both flags start at the opposite of what is expected, so the test fails if the opened handler
  // does not run at all.
  bool metricsAtOpen = false, wrenAtOpen = true;
  // The handler only takes a snapshot, because by the time Step() returns both services have the
  // event and the difference is gone. The empty check comes first, since `back()` needs at least
  // one event.
  Kestrova::OnAdOpened.Add([&](AdType) {
    metricsAtOpen = !metrics->events().empty() && metrics->events().back().name == "ad_rewarded_start";
    wrenAtOpen = !WrenJsonOf("ad_rewarded_start").empty();
  });
  Kestrova::ShowRewardVideo("BallReward");
  Step();
  EXPECT_TRUE(metricsAtOpen);
  EXPECT_FALSE(wrenAtOpen);
  EXPECT_EQ(WrenJsonOf("ad_rewarded_start"),
            std::vector<std::string>{R"({"placement":"BallReward","ad_network":"StandInNetwork"})"});
}

TEST_F(Analytics, AFailedShowSendsItsErrorAndAnEmptyNetworkIsSentAsEmpty) {
  StartWithAdvertising();
  mediation->settings().DisplayFails = true;
  Kestrova::ShowRewardVideo("MoneyReward");
  Step();
  EXPECT_EQ(WrenJsonOf("ad_rewarded_fail"),
            std::vector<std::string>{
                R"({"placement":"MoneyReward","ad_network":"StandInNetwork","error_code":-2,"error_desc":"Display failed"})"});
  // The second half calls the implementor directly to give it an empty network name. The key
  // ad_network stays in the event with "", so each failure event has the same four keys. The
  // mediation name in the first argument is not among them.
  RewardedVideoAnalyticsImplementor video;
  video.NotifyAdShowFailed("Mediation", "", "MoneyReward", 3, "x");
  EXPECT_EQ(WrenEvents().back().second, R"({"placement":"MoneyReward","ad_network":"","error_code":3,"error_desc":"x"})");
}

// One rewarded impression is reported three times: as two app-analytics events with the same six
// parameters, and as one revenue record for attribution.
TEST_F(Analytics, AnImpressionSendsRevenueToAppAnalyticsAndAttribution) {
  StartWithAdvertising();
  LogCapture logs;
  Kestrova::ShowRewardVideo("x");
  Step();
  // ASSERT, because the loop below would otherwise check whatever other events are there against
  // the six impression parameters.
  ASSERT_EQ(AppAnalyticsEventNames(), (std::vector<std::string>{"ad_impression", "custom_ad_impression"}));
  for (const auto& e : appAnalytics->events()) {
    ASSERT_EQ(e.parameters.size(), 6u);
    // The order of the parameters is part of the check: the names are compared by index, and the
    // values below are read by the same index.
    const char* names[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(e.parameters[i].name, names[i]);
    // std::get throws when the variant holds another type, so these lines pin the type of each
    // value as well: five strings and one double.
    EXPECT_EQ(std::get<std::string>(e.parameters[0].value), "Mediation");
    EXPECT_EQ(std::get<std::string>(e.parameters[1].value), "StandInNetwork");
    EXPECT_EQ(std::get<std::string>(e.parameters[2].value), "video");
    EXPECT_EQ(std::get<std::string>(e.parameters[3].value), "REWARDED");
    EXPECT_EQ(std::get<std::string>(e.parameters[4].value), "USD");
    // Compared exactly, so the amount must travel as a double all the way. A detour through float
    // would turn 0.01 into about 0.0099999998 and fail here.
    EXPECT_EQ(std::get<double>(e.parameters[5].value), 0.01);
  }
  ASSERT_EQ(attribution->revenue().size(), 1u);
  EXPECT_EQ(attribution->revenue()[0].network, "StandInNetwork");
  EXPECT_EQ(attribution->revenue()[0].mediation, AttributionMediationNetwork::Mediation);
  EXPECT_EQ(attribution->revenue()[0].currency, "USD");
  // The revenue line ends with "with parameters: " and no pairs after it, the form of a send whose
  // parameter list is there but empty. The amount is printed in its short form, 0.01.
  EXPECT_EQ(logs.Count("Kestrova: Send Event to Attribution (Revenue SDK Connector): Mediation: Mediation, "
                       "AdNetwork: StandInNetwork, Revenue: 0.01 with parameters: "),
            1)
      << logs.Joined();
}

// An unknown name has two outcomes. The lookup itself throws, while the impression path turns that
// into one log line and carries on, so a new mediation name costs the attribution report and
// nothing else.
TEST_F(Analytics, AMediationNameTheConnectorDoesNotKnowSkipsOnlyTheAttributionReport) {
  UseSettings();
  // The lookup ignores case and spaces: "MEDIATION" and "alt mediation" find the same values as
  // the exact spellings.
  EXPECT_EQ(AttributionEvents::MediationNetworkFor("MEDIATION"), AttributionMediationNetwork::Mediation);
  EXPECT_EQ(AttributionEvents::MediationNetworkFor("AltMediation"), AttributionMediationNetwork::AltMediation);
  EXPECT_EQ(AttributionEvents::MediationNetworkFor("alt mediation"), AttributionMediationNetwork::AltMediation);
  EXPECT_THROW(AttributionEvents::MediationNetworkFor("Other"), std::invalid_argument);
  LogCapture logs;
  RewardedVideoAnalyticsImplementor video;
  // The exception must not leave this call. It comes from the lookup for the attribution report,
  // which runs after both app-analytics events are sent; with the lookup first, the two events
  // checked below would be lost as well.
  EXPECT_NO_THROW(video.NotifyImpressionDataReady("Other", "net", "REWARDED", 0.5));
  EXPECT_EQ(AppAnalyticsEventNames().size(), 2u) << "the app-analytics events are already sent";
  EXPECT_TRUE(attribution->revenue().empty());
  EXPECT_EQ(logs.Count("Kestrova: Not supported mediation: Other."), 1);
}

// --- Log lines ---

struct LogLineCase {
  DateTime utc;
  // Seconds added to UTC to get the local time: 3600 takes 09:05:03 to 10:05:03, and -5 * 3600
  // takes midnight back to 19:00 on the day before.
  int64_t offset;
  const char* expected;
};

TEST_F(Analytics, LogLinesCarryTheLocalTimeToTheMicrosecondThenTheSdkName) {
  // A tick is 100 ns. In the first row 12 ms plus 3456 ticks is 12.3456 ms, printed as .012345:
  // the rest is cut and not rounded. In the second, 999 ms plus 9999 ticks gives .999999, where
  // rounding would carry into the next second. The offsets also move the date over a year's end,
  // once forward and once back.
  const LogLineCase rows[] = {
      {DateTime::FromTicks(DateTime::FromCalendar(2026, 3, 7, 9, 5, 3, 12, DateTimeKind::Utc).ticks + 3456), 3600,
       "03/07/2026 10:05:03.012345 Kestrova: hello"},
      {DateTime::FromTicks(DateTime::FromCalendar(2025, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc).ticks + 9999), 3600,
       "01/01/2026 00:59:59.999999 Kestrova: hello"},
      {DateTime::FromCalendar(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), -5 * 3600,
       "12/31/2025 19:00:00.000000 Kestrova: hello"},
  };
  for (const LogLineCase& row : rows) {
    runner->clock().SetUtcNow(row.utc);
    runner->clock().SetLocalOffset(row.offset);
    EXPECT_EQ(Kestrova::LogLine("hello"), row.expected);
  }
  // The clock still stands at the last row, which is why the first line below has the time
  // 12/31/2025 19:00:00.
  LogCapture logs;
  Kestrova::LogInfo("i");
  Kestrova::LogWarning("w");
  Kestrova::LogError("e");
  ASSERT_EQ(logs.lines().size(), 3u);
  // The full text is checked once. The other two calls are checked for their level only, which is
  // what tells the three functions apart.
  EXPECT_EQ(logs.lines()[0], std::make_pair(LogLevel::Info, std::string("12/31/2025 19:00:00.000000 Kestrova: i")));
  EXPECT_EQ(logs.lines()[1].first, LogLevel::Warning);
  EXPECT_EQ(logs.lines()[2].first, LogLevel::Error);
}

// A fixed clock and a zero offset make the time part constant, so whole lines can be compared,
// with their order and every space.
TEST_F(Analytics, ASendIsLoggedWithItsPairsInOrder) {
  runner->clock().SetUtcNow(DateTime::FromCalendar(2026, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc));
  runner->clock().SetLocalOffset(0);
  LogCapture logs;
  // One value of each kind. The log prints the flag as True, while the JSON writer prints true, so
  // the two forms cannot share one expected text.
  const AnalyticsParams pairs = {{"a", 1}, {"b", "x y"}, {"c", 0.5}, {"d", true}};
  const AnalyticsParams none;
  // The next three calls differ in their parameters: a filled list, an empty list and none at all.
  // An empty list keeps the words "with parameters: " with a space at the end; no list leaves that
  // part out.
  Kestrova::LogEvent("Metrics", "e", &pairs);
  Kestrova::LogEvent("Attribution", "e", &none);
  Kestrova::LogEvent("AppAnalytics", "e");
  // This overload takes the string pairs of attribution and prints them in the same bracket form.
  Kestrova::LogEvent("Attribution", "t", AttributionParams{{"k", "v"}});
  const std::string at = "01/02/2026 03:04:05.000000 Kestrova: ";
  ASSERT_EQ(logs.lines().size(), 4u);
  EXPECT_EQ(logs.lines()[0].second, at + "Send Event to Metrics: e with parameters: [a, 1] [b, x y] [c, 0.5] [d, True]");
  EXPECT_EQ(logs.lines()[1].second, at + "Send Event to Attribution: e with parameters: ");
  EXPECT_EQ(logs.lines()[2].second, at + "Send Event to AppAnalytics: e");
  EXPECT_EQ(logs.lines()[3].second, at + "Send Event to Attribution: t with parameters: [k, v]");
}

}  // namespace

TEST_F(Analytics, ALongSessionKeepsOnlyTheLatestCallsOfEachStandIn) {
  UseSettings();
  LogCapture logs;  // thousands of send lines
  // Far more level cycles than the stand-ins keep: their records stay bounded and end on the
  // latest call.
  for (int level = 1; level <= 1500; ++level) {
    // Three events for each level, 4500 in all. Levels with a remainder of 1 after division by 3
    // are reported as failed; 1500 leaves 0, so the last event is game_complete_level, as the
    // checks below expect.
    Kestrova::NotifyStartBuildCar(level, 1);
    Kestrova::NotifyLevelStart(level);
    Kestrova::NotifyLevelCompleted(level, level % 3 != 1);
  }
  EXPECT_LE(wren->calls().size(), kRecentEntries);
  EXPECT_LE(metrics->events().size(), kRecentEntries);
  EXPECT_LE(StandInJournal::Calls().size(), StandInJournal::kMaxCalls);
  // The upper bounds above would also hold for a record that had just been emptied. This lower
  // bound rules that out, so trimming has to leave more than half of the limit.
  EXPECT_GT(wren->calls().size(), kRecentEntries / 2) << "the latest calls are still there";
  ASSERT_FALSE(WrenEvents().empty());
  EXPECT_EQ(WrenEvents().back(), std::make_pair(std::string("game_complete_level"), std::string(R"({"level_number":1500})")));
  EXPECT_EQ(metrics->events().back().name, "game_complete_level");
  EXPECT_EQ(CompactJson::Write(metrics->events().back().parameters), R"({"level_number":1500})");
  // In order: the kept start events count up one level at a time.
  std::vector<std::string> starts = WrenJsonOf("game_start_level");
  // Guards the index below: `starts.size() - 2` is unsigned and would wrap to a huge value with
  // fewer than two entries.
  ASSERT_GE(starts.size(), 2u);
  EXPECT_EQ(starts[starts.size() - 2], R"({"level_number":1499})");
}
