// The publisher analytics bridge: the compact JSON writer against its rule, the named instances
// (also under calls from several threads), each operation as its plug-in call, the diagnostic
// lines, and the desktop stand-in's file of events.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "PublisherFixture.h"
#include "engine/core/Log.h"
#include "game/services/publisher/CompactJson.h"

using namespace engine;

namespace {

// `value` is filled by implicit conversion from a map, a list, a string, a number, a flag or
// nullptr, so the table also covers the constructors of AnalyticsValue.
struct JsonCase {
  const char* what;
  AnalyticsValue value;
  const char* expected;
};

TEST(CompactJson, WritesEachValueAsItsRuleSays) {
  const double inf = std::numeric_limits<double>::infinity();
  const JsonCase rows[] = {
      {"empty map", AnalyticsParams{}, "{}"},
      {"one int", AnalyticsParams{{"level_number", 5}}, R"({"level_number":5})"},
      {"members in order", AnalyticsParams{{"b", 1}, {"a", 2}}, R"({"b":1,"a":2})"},
      {"quote and e-acute", "say \"h\xC3\xA9\"", R"("say \"h\u00e9\"")"},
      {"short escapes", "\b\f\n\r\t\\/", R"("\b\f\n\r\t\\/")"},
      {"controls and DEL", std::string("\x01\x1F\x7F", 3), R"("\u0001\u001f\u007f")"},
      {"NUL", std::string("a\0b", 3), R"("a\u0000b")"},
      {"BMP character", "\xE2\x82\xAC", R"("\u20ac")"},
      {"beyond 16 bits: a surrogate pair", "\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
      {"lone byte", "a\xFF" "b", R"("a\ufffdb")"},
      {"truncated sequence", "a\xE2\x82" "b", R"("a\ufffdb")"},
      {"truncated at the end", "\xF0\x9F\x98", R"("\ufffd")"},
      {"overlong form", "\xC0\xAF", R"("\ufffd\ufffd")"},
      {"encoded surrogate", "\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
      {"int64 limits", AnalyticsList{std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()},
       "[-9223372036854775808,9223372036854775807]"},
      {"uint64 max", std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
      {"short ints", AnalyticsList{static_cast<int16_t>(-7), static_cast<uint8_t>(200)}, "[-7,200]"},
      {"double shortest", AnalyticsList{0.1, 5.0, -2.5, 1e21, 1.5e-7, 123456789.125},
       "[0.1,5,-2.5,1e+21,1.5e-07,123456789.125]"},
      {"negative zero", -0.0, "-0"},
      {"single shortest", AnalyticsList{0.1f, 16777216.0f, 3.4028235e38f}, "[0.1,16777216,3.4028235e+38]"},
      {"not finite: null", AnalyticsList{std::nan(""), inf, -inf, std::numeric_limits<float>::infinity()},
       "[null,null,null,null]"},
      {"flags and none", AnalyticsList{true, false, nullptr, AnalyticsValue()}, "[true,false,null,null]"},
      {"nested", AnalyticsParams{{"a", AnalyticsList{1, "x", nullptr, AnalyticsParams{{"b", true}}}}, {"c", AnalyticsList{}}},
       R"({"a":[1,"x",null,{"b":true}],"c":[]})"},
      {"key escaped too", AnalyticsParams{{"k\"\n", 1}}, R"({"k\"\n":1})"},
  };
  for (const JsonCase& row : rows) {
    const std::string text = CompactJson::Write(row.value);
    EXPECT_EQ(text, row.expected) << row.what;
    // A second opinion from another parser: it fails if an expected text in the table is itself
    // not JSON.
    EXPECT_TRUE(nlohmann::json::accept(text)) << row.what << ": not valid JSON";
  }
}

template <class N>
N ReadBack(const std::string& text) {
  // Text that does not parse leaves the zero in place. None of the tested numbers is zero, so a
  // failed parse shows up as a mismatch.
  N v{};
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// The shortest text must still identify the value: 0.30000000000000004 needs all its digits, or it
// would read back as 0.3. The list also holds the smallest and the largest double.
TEST(CompactJson, NumbersReadBackToTheSameValue) {
  for (double v : {0.1, 1.0 / 3.0, 2.0 / 3.0, 1e-300, 5e-324, 1.7976931348623157e308, 0.30000000000000004})
    EXPECT_EQ(ReadBack<double>(CompactJson::WriteNumber(v)), v) << CompactJson::WriteNumber(v);
  // The flag selects the digits of a float. Written as a double, 0.1f would come out as
  // 0.10000000149011612 and not as 0.1.
  for (float v : {0.1f, 1.0f / 3.0f, 1e-45f, 3.14159274f})
    EXPECT_EQ(ReadBack<float>(CompactJson::WriteNumber(v, true)), v) << CompactJson::WriteNumber(v, true);
}

class Bridge : public PublisherFixture {};

TEST_F(Bridge, EmptyAndAbsentNamesAreTheDefaultInstanceMadeWithTheNameGiven) {
  // The first call makes the default instance, without a name. The later calls are compared by
  // address, since they must find this object and not make an equal one.
  WrenAnalytics& a = WrenAnalytics::Instance();
  EXPECT_EQ(&WrenAnalytics::GetInstance(std::string()), &a);
  EXPECT_EQ(&WrenAnalytics::GetInstance(std::nullopt), &a);
  EXPECT_FALSE(a.instanceName().has_value()) << "made with the name given (none), filed under \"$default_instance\"";
  WrenAnalytics& named = WrenAnalytics::GetInstance(std::string("other"));
  EXPECT_NE(&named, &a);
  EXPECT_EQ(named.instanceName(), "other");
  EXPECT_EQ(&WrenAnalytics::GetInstance(std::string("$default_instance")), &a) << "the key of the default instance";

  // Each instance told the plug-in its library once, with its name first.
  const auto names = wren->calls("setLibraryName");
  ASSERT_EQ(names.size(), 2u);
  // The absent name is passed on as an empty variant and not as "" or the key of the default
  // instance.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(names[0].args[0]));
  EXPECT_EQ(std::get<std::string>(names[1].args[0]), "other");
  const auto versions = wren->calls("setLibraryVersion");
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(std::get<std::string>(versions[0].args[1]), "1.7.3");
}

// The threads race to create the same eight instances. A race in the map would show as two
// addresses for one name, or as more than eight setLibraryName calls.
TEST_F(Bridge, TheInstanceMapHoldsUnderConcurrentCallsFromThreads) {
  std::vector<std::string> names = {"", "a", "b", "c", "d", "e", "f", "g"};
  constexpr int kThreads = 8, kCalls = 2000;
  // Each thread writes only to its own row and its own counter, so the test needs no lock, and the
  // results are read after the join.
  std::vector<std::vector<WrenAnalytics*>> seen(kThreads, std::vector<WrenAnalytics*>(names.size(), nullptr));
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kCalls; ++i) {
        // 7 and 8 have no common divisor, so each thread passes through all eight names, starting
        // at its own number: thread 0 takes 0, 7, 6 and so on, thread 1 takes 1, 0, 7.
        const size_t n = static_cast<size_t>((i * 7 + t) % static_cast<int>(names.size()));
        WrenAnalytics* got = &WrenAnalytics::GetInstance(names[n]);
        if (!seen[t][n]) seen[t][n] = got;
        else if (seen[t][n] != got) ++mismatches[t];
      }
    });
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(mismatches[t], 0);
    for (size_t n = 0; n < names.size(); ++n) EXPECT_EQ(seen[t][n], seen[0][n]) << "thread " << t << ", name " << n;
  }
  std::set<WrenAnalytics*> distinct(seen[0].begin(), seen[0].end());
  EXPECT_EQ(distinct.size(), names.size());
  EXPECT_EQ(wren->calls("setLibraryName").size(), names.size()) << "each instance made once";
}

// The instance is made before the table runs, so its own library calls do not count towards the
// first row.
TEST_F(Bridge, EachOperationIsOnePlugInCallWithTheInstanceNameFirst) {
  WrenAnalytics& w = WrenAnalytics::GetInstance(std::string("n"));
  const AnalyticsParams props = {{"level_number", 5}};
  struct Row {
    std::function<void()> call;
    const char* method;
    std::vector<WrenPluginArg> args;
  };
  // The SendEvent rows separate three cases: a null pointer sends "{}", no pointer sends no third
  // argument, and the flag adds a fourth. The interval of 1 << 40 does not fit in 32 bits, so it
  // fails if the value is narrowed on its way.
  const std::vector<Row> rows = {
      {[&] { w.SetServer("EU1"); }, "setServer", {std::string("n"), std::string("EU1")}},
      {[&] { w.SendEvent("e", &props); }, "logEvent", {std::string("n"), std::string("e"), std::string(R"({"level_number":5})")}},
      {[&] { w.SendEvent("e", nullptr); }, "logEvent", {std::string("n"), std::string("e"), std::string("{}")}},
      {[&] { w.SendEvent("e"); }, "logEvent", {std::string("n"), std::string("e")}},
      {[&] { w.SendEvent("e", &props, true); }, "logEvent",
       {std::string("n"), std::string("e"), std::string(R"({"level_number":5})"), true}},
      {[&] { w.EnableLog(true); }, "setDebug", {std::string("n"), true}},
      {[&] { w.SetTrackingOptions({{"city", false}, {"ip", true}}); }, "setTrackingOptions",
       {std::string("n"), std::string(R"({"city":false,"ip":true})")}},
      {[&] { w.SetAbProperties("ab", &props); }, "setAbProperties",
       {std::string("n"), std::string("ab"), std::string(R"({"level_number":5})")}},
      {[&] { w.RemoveAbProperties(); }, "clearAbProperties", {std::string("n")}},
      {[&] { w.SetMinTimeBetweenSessionsMillis(int64_t{1} << 40); }, "setMinTimeBetweenSessionsMillis",
       {std::string("n"), int64_t{1} << 40}},
      {[&] { w.EnableCoppaControl(); }, "enableCoppaControl", {std::string("n")}},
      {[&] { w.DisableCoppaControl(); }, "disableCoppaControl", {std::string("n")}},
  };
  for (const Row& row : rows) {
    const size_t before = wren->calls().size();
    row.call();
    ASSERT_EQ(wren->calls().size(), before + 1) << row.method;
    EXPECT_EQ(wren->calls().back().method, row.method);
    EXPECT_EQ(wren->calls().back().args, row.args) << row.method;
  }
  const size_t before = wren->calls().size();
  w.SetPrivacyRestrictionCoppa(true);
  EXPECT_EQ(wren->calls().size(), before) << "only remembered";
}

TEST_F(Bridge, InitPassesTheActivityAndItsApplicationAndNeverLogsTheKey) {
  // Both kinds of build run through the same checks; `development` itself is the expected value
  // where the two differ. `back()` picks the call of this round, as the record still holds those
  // of the round before.
  for (bool development : {true, false}) {
    Application::SetDevelopmentBuild(development);
    LogCapture logs;
    WrenAnalytics::Instance().Init("wren-secret-key", "tracking-identifier-9876");
    WrenAnalytics::Instance().SetServer("EU1");
    const auto init = wren->calls("init").back();
    ASSERT_EQ(init.args.size(), 4u);
    EXPECT_EQ(std::get<WrenPluginObject>(init.args[1]).kind, "activity");
    EXPECT_EQ(std::get<std::string>(init.args[2]), "wren-secret-key");
    EXPECT_EQ(std::get<std::string>(init.args[3]), "tracking-identifier-9876");
    const auto foreground = wren->calls("enableForegroundTracking").back();
    EXPECT_EQ(std::get<WrenPluginObject>(foreground.args[1]).kind, "application");
    EXPECT_EQ(wren->openHandles(), 0) << "both handles released";
    EXPECT_FALSE(logs.Contains("wren-secret-key")) << logs.Joined();
    EXPECT_EQ(logs.Contains("WRENANALYTICS library version: 1.7.3"), development);
    EXPECT_EQ(logs.Contains("tracking-identifier-9876"), development) << "the identifier only in development builds";
    EXPECT_TRUE(logs.Contains("****9876")) << "the stand-in masks it";
    EXPECT_EQ(logs.Contains("WRENANALYTICS:  SetServer EU1"), development);
  }
  // The build kind is a static of Application, so it is set back for the tests that follow in the
  // same process.
  Application::SetDevelopmentBuild(true);
}

TEST_F(Bridge, TheDesktopStandInAppendsEachEventAsOneLineOfJson) {
  const auto file = std::filesystem::temp_directory_path() / ("wren-events-" + std::to_string(::getpid()) + ".jsonl");
  std::filesystem::remove(file);
  // The fixture's pointer is replaced together with the plug-in, and before the SDK sends its
  // first event, so that event already goes to the file.
  wren = OutsideServices::Install(std::make_unique<WrenPluginStandIn>(file.string()));
  runner->clock().SetUtcNow(DateTime::FromCalendar(2026, 2, 3, 4, 5, 6, 7, DateTimeKind::Utc));
  UseSettings();
  Kestrova::NotifyLevelStart(3);
  // A null property pointer is written as an empty object, and outOfSession appears on this line
  // only, because the first event was sent without the flag.
  WrenAnalytics::GetInstance(std::string("side")).SendEvent("custom", nullptr, true);
  WrenAnalytics::Instance().SetServer("EU1");  // not an event: no line
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            R"({"time":"2026-02-03T04:05:06.007000Z","instance":null,"event":"game_start_level","properties":{"level_number":3}})");
  EXPECT_EQ(lines[1],
            R"({"time":"2026-02-03T04:05:06.007000Z","instance":"side","event":"custom","properties":{},"outOfSession":true})");
  std::filesystem::remove(file);
}

}  // namespace
