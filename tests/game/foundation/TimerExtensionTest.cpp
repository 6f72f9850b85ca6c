/*
 * Steps a headless runner by hand and checks in which step each kind of TimerExtension callback
 * runs. The expected logs fix the order inside one scheduler step: next-frame batch, delays,
 * intervals, then OnUpdate subscribers, with object updates after them. Where a callback is
 * scheduled from therefore decides whether it is still reached in the same step or waits for the
 * next. The scheduler's state is static, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/foundation/TimerExtension.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class TimerExtensionTest : public ::testing::Test {
 protected:
  TimerExtensionTest() {
    // The static lists are emptied first, and the hook is registered before the runner is built,
    // so that the scheduler step is in place for the first frame.
    TimerExtension::Reset();
    TimerExtension::RegisterStartupHook();
    runner = std::make_unique<HeadlessRunner>();
    runner->SetDelta(kDt);
  }
  ~TimerExtensionTest() override {
    runner.reset();
    TimerExtension::Reset();
  }
  // Step number (1-based, counted from the start of the test) in which `log` got each entry.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Counted before the frame runs, so a callback in the first frame is marked @1 and not @0.
      ++step;
      runner->Step();
    }
  }
  void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(step)); }

  std::unique_ptr<HeadlessRunner> runner;
  std::vector<std::string> log;
  int step = 0;
};

// Runs `body` from inside an object's per-frame update, once, in the next frame.
struct OnceInFrame : Component {
  std::function<void()> body;
  void OnFrame() override {
    // The function is moved out before it is called, so `body` is already empty during the call
    // and later frames do nothing.
    if (body) std::exchange(body, nullptr)();
  }
};

TEST_F(TimerExtensionTest, StepIsInstalledAtTheHeadOfTheUpdatePhase) {
  const FrameLoopDescription loop = FrameLoop::GetCurrent();
  const FramePhase* update = loop.Find(FrameLoop::kUpdate);
  ASSERT_NE(update, nullptr);
  ASSERT_FALSE(update->steps.empty());
  EXPECT_EQ(update->steps.front().type, "TimerExtension");
  // So OnUpdate subscribers run before any object's per-frame update of the same frame.
  TimerExtension::OnUpdate.Add([this] { Mark("tick"); });
  Object::Create("o")->AddComponent<OnceInFrame>()->body = [this] { Mark("frame"); };
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"tick@1", "frame@1"}));
}

TEST_F(TimerExtensionTest, NextFrameFromInsideTheBatchRunsInTheFollowingFrame) {
  TimerExtension::NextFrame([this] {
    Mark("outer");
    TimerExtension::NextFrame([this] { Mark("inner"); });
  });
  auto twice = [this] { Mark("twice"); };
  TimerExtension::Action same(twice);
  // The batch keeps duplicates: the same action queued twice runs twice.
  TimerExtension::NextFrame(same);
  TimerExtension::NextFrame(same);
  Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"outer@1", "twice@1", "twice@1", "inner@2"}));
}

TEST_F(TimerExtensionTest, DelayZeroTimingDependsOnWhereItIsScheduled) {
  Object::Create("o")->AddComponent<OnceInFrame>()->body = [this] {
    TimerExtension::Delay(0, [this] { Mark("fromFrame"); });
  };
  Step();  // the object schedules in frame 1, after the scheduler's step
  // The batch runs before the delays are counted down, so the delay it adds joins the list behind
  // the two already waiting and still runs in step 2.
  TimerExtension::NextFrame([this] { TimerExtension::Delay(0, [this] { Mark("fromNextFrame"); }); });
  TimerExtension::Delay(0, [this] {
    Mark("outerDelay");
    // Added while the delays are being run, and still reached by that same pass.
    TimerExtension::Delay(0, [this] { Mark("fromDelay"); });
  });
  Step();
  // All in step 2; delays run in the order they were added.
  EXPECT_EQ(log, (std::vector<std::string>{"fromFrame@2", "outerDelay@2", "fromNextFrame@2", "fromDelay@2"}));
}

TEST_F(TimerExtensionTest, DelayFromIntervalOrOnUpdateIsFirstCountedDownNextStep) {
  bool scheduled = false;
  // Subscribed before the interval below, yet its delay is logged second: intervals run ahead of
  // OnUpdate. Both run after the delays of step 1, so their zero delays wait until step 2.
  TimerExtension::OnUpdate.Add([&, this] {
    if (std::exchange(scheduled, true)) return;
    TimerExtension::Delay(0, [this] { Mark("fromOnUpdate"); });
  });
  TimerExtension::Interval(1000, [] {});
  bool intervalDone = false;
  TimerExtension::Interval(0, [&, this] {
    if (std::exchange(intervalDone, true)) return;
    TimerExtension::Delay(0, [this] { Mark("fromInterval"); });
  });
  Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"fromInterval@2", "fromOnUpdate@2"}));
}

TEST_F(TimerExtensionTest, DelaysWithEqualFrameTimes) {
  struct Case {
    float frames;
    int firesInStep;
  };
  // A delay fires in the step that brings its remaining time to zero or less. 2.5 frames go to
  // 1.5, 0.5 and -0.5, which is the third step; exactly 1.0 reaches 0 in the first. A negative
  // delay also waits for its first countdown.
  const Case cases[] = {{2.5f, 3}, {1.0f, 1}, {0.5f, 1}, {-1.0f, 1}};
  for (const auto& c : cases) {
    log.clear();
    int start = step;
    Object::Create("o")->AddComponent<OnceInFrame>()->body = [&, this] {
      TimerExtension::Delay(c.frames * kDt, [&, this] { log.push_back(std::to_string(step - start)); });
    };
    Step(6);  // scheduled in the first of these steps, counted from the next
    ASSERT_EQ(log.size(), 1u) << c.frames;
    // For 2.5 frames the object schedules in step 1 of the case and the callback logs 4, so 4 - 1
    // = 3 counted steps.
    EXPECT_EQ(std::stoi(log[0]) - 1, c.firesInStep) << c.frames << " frame times";
  }
}

TEST_F(TimerExtensionTest, IntervalsFireAtMostOncePerStep) {
  struct Case {
    float frames;
    std::vector<int> steps;  // steps 1..9 in which it fires
  };
  // After firing, an interval starts again from its full length: 2.5 frames give 3, 6, 9, where
  // carrying the overrun along would give 3, 5, 8. Half a frame elapses twice per step but still
  // fires once.
  const Case cases[] = {
      {2.5f, {3, 6, 9}},
      {0.5f, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {0.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {1.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    // The previous case's callback refers to that case's `fired`, which is gone by now, so its
    // interval must leave the list before the next step.
    TimerExtension::IntervalTimers.clear();
    std::vector<int> fired;
    int start = step;
    TimerExtension::Interval(c.frames * kDt, [&] { fired.push_back(step - start); });
    Step(9);
    EXPECT_EQ(fired, c.steps) << c.frames << " frame times";
  }
}

TEST_F(TimerExtensionTest, EqualDelaysFireTogetherAndAreBothRemoved) {
  int hits = 0;
  TimerExtension::Action cb([&hits] { ++hits; });
  TimerExtension::Delay(2 * kDt, cb);
  TimerExtension::Delay(2 * kDt, cb);
  TimerExtension::Delay(5 * kDt, cb);
  Step(2);
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(TimerExtension::Timers.size(), 1u);
  Step(5);
  EXPECT_EQ(hits, 3);
  EXPECT_TRUE(TimerExtension::Timers.empty());
}

TEST_F(TimerExtensionTest, DelayEqualToAFiredOneIsNotRemovedUnfired) {
  // A fired delay and a new one with the same callback and remaining time are different
  // delays; the new one still fires once.
  int hits = 0;
  TimerExtension::Action cb([&hits] { ++hits; });
  TimerExtension::Delay(0, cb);
  bool scheduled = false;
  TimerExtension::Interval(0, [&] {
    // The first delay stands at 0 - kDt after its countdown in step 1. Intervals run later in that
    // step, so this adds a delay of the same value right after the other has fired; it fires in
    // step 2.
    if (!std::exchange(scheduled, true)) TimerExtension::Delay(-kDt, cb);
  });
  Step(3);
  EXPECT_EQ(hits, 2);
}

TEST_F(TimerExtensionTest, FailingCallbacksAreContainedAndRunOnce) {
  LogCapture capture;
  int a = 0, b = 0, delayed = 0, after = 0;
  TimerExtension::NextFrame([&] {
    ++a;
    throw std::runtime_error("batch failure");
  });
  TimerExtension::NextFrame([&] { ++b; });
  TimerExtension::Delay(0, [&] {
    ++delayed;
    throw std::runtime_error("delay failure");
  });
  TimerExtension::Delay(0, [&] { ++after; });
  // Three steps, so a callback left in its list after throwing would run again and be counted
  // twice.
  Step(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(delayed, 1);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(TimerExtension::Timers.empty());
  EXPECT_EQ(capture.Count("batch failure"), 1);
  EXPECT_EQ(capture.Count("delay failure"), 1);
  // The batch flag is clear again: a NextFrame now runs in the next step.
  TimerExtension::NextFrame([&] { ++b; });
  Step();
  EXPECT_EQ(b, 2);
}

TEST_F(TimerExtensionTest, CallbacksOfDestroyedOwnersAreSkipped) {
  Object* owner = Object::Create("owner");
  int hits = 0;
  TimerExtension::Delay(3 * kDt, TimerExtension::Action(owner, [&hits] { ++hits; }));
  TimerExtension::NextFrame(TimerExtension::Action(owner, [&hits] { ++hits; }));
  Object::DestroyImmediate(owner);
  Step(5);
  EXPECT_EQ(hits, 0);
  EXPECT_TRUE(TimerExtension::Timers.empty()) << "a skipped delay is still removed";
}

TEST_F(TimerExtensionTest, LeavingPlayModeRestoresTheLoopAndDropsPendingWork) {
  int hits = 0, ticks = 0, intervals = 0;
  TimerExtension::Delay(10, [&] { ++hits; });
  TimerExtension::NextFrame([&] { ++hits; });
  TimerExtension::OnUpdate.Add([&] { ++ticks; });
  TimerExtension::Interval(0, [&] { ++intervals; });
  Application::SetPlaying(false);
  Step();
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(ticks, 0);
  // Ten seconds are far from over after one step, so the empty list, not `hits`, shows that the
  // delay was dropped.
  EXPECT_TRUE(TimerExtension::Timers.empty());
  EXPECT_EQ(TimerExtension::OnNextFrame.Count(), 0u);
  EXPECT_EQ(TimerExtension::IntervalTimers.size(), 1u) << "intervals and OnUpdate stay";
  EXPECT_EQ(TimerExtension::OnUpdate.Count(), 1u);
  EXPECT_FALSE(FrameLoop::GetCurrent().Has(FrameLoop::kUpdate, "TimerExtension"));
  Application::SetPlaying(true);
}

TEST(TimerExtensionTotalSeconds, TruncatesPlainCalendarReadings) {
  struct Case {
    DateTime t;
    int64_t seconds;
  };
  // Fractions are cut towards zero: -1.5 gives -1, where rounding down would give -2. The kind is
  // ignored, so one minute five seconds past the epoch gives 60 + 5 = 65 as local time and as UTC
  // alike.
  const Case cases[] = {
      {DateTime::FromCalendar(1970, 1, 1, 0, 1, 5), 65},
      {DateTime::UnixEpoch().AddSeconds(-0.5), 0},
      {DateTime::UnixEpoch().AddSeconds(-1.5), -1},
      {DateTime::FromCalendar(1970, 1, 1, 0, 1, 5, 0, DateTimeKind::Local), 65},
      {DateTime::FromCalendar(1970, 1, 1, 0, 1, 5, 0, DateTimeKind::Utc), 65},
      {DateTime::FromCalendar(2026, 12, 26, 16, 0, 0), 1798300800},
  };
  for (const auto& c : cases) EXPECT_EQ(TimerExtension::TotalSeconds(c.t), c.seconds);
}

}  // namespace
