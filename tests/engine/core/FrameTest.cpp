/*
 * Exercises the frame loop and what runs on it: fixed steps, inserted phases, the clock, random
 * numbers, coroutine routines and tweens. Most tests build a HeadlessRunner, create objects, start
 * something and step frames, then compare counters or an ordered log. The time scale, the current
 * loop and the lists of routines and tweens are reached through static calls, so the runner has to
 * exist before they are used. Destroy takes effect at the end of a frame, which several expected
 * counts depend on.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

using namespace engine;

namespace {

struct StepCounter : Component {
  int steps = 0, frames = 0;
  void OnStep() override { ++steps; }
  void OnFrame() override { ++frames; }
};

TEST(FrameLoop, FixedStepsFollowScaledTimeAndAreCapped) {
  struct Case {
    float delta, timeScale;
    int frames, steps;
  };
  // The expected steps are frames x delta x timeScale / 0.02: 120 frames of 1/60 s at half speed
  // are 1 s, or 50 steps. The last row would need 25 steps in its single frame, and the cap cuts
  // that to 8.
  const Case cases[] = {
      {1.0f / 60, 1, 60, 50},   // 60 frames of 1/60 s make 50 steps of 0.02 s
      {1.0f / 30, 1, 30, 50},
      {1.0f / 60, 0, 60, 0},    // paused time runs no step
      {1.0f / 60, 0.5f, 120, 50},
      {0.5f, 1, 1, 8},          // a long frame is capped at 8 steps
  };
  for (const auto& c : cases) {
    HeadlessRunner runner;
    Time::SetTimeScale(c.timeScale);
    auto* s = Object::Create("s")->AddComponent<StepCounter>();
    runner.SetDelta(c.delta);
    runner.Step(c.frames);
    EXPECT_EQ(s->steps, c.steps) << c.delta << " x" << c.timeScale;
    EXPECT_EQ(s->frames, c.frames);
    EXPECT_EQ(Time::frameCount(), c.frames);
  }
}

TEST(FrameLoop, PhasesRunInOrderAndStepsCanBeInserted) {
  HeadlessRunner runner;
  std::vector<std::string> order;
  FrameLoopDescription d = FrameLoop::GetCurrent();
  // The final 0 is the position within the phase, which puts "Head" ahead of the behaviours' own
  // updates.
  ASSERT_TRUE(d.Insert(FrameLoop::kUpdate, {"Head", [&] { order.push_back("update-head"); }}, 0));
  ASSERT_TRUE(d.InsertAfter(FrameLoop::kUpdate, "Behaviours", {"After", [&] { order.push_back("update-after"); }}));
  ASSERT_TRUE(d.Insert(FrameLoop::kWaits, {"W", [&] { order.push_back("waits"); }}));
  ASSERT_TRUE(d.Insert(FrameLoop::kLateUpdate, {"L", [&] { order.push_back("late"); }}));
  ASSERT_TRUE(d.Insert(FrameLoop::kEndOfFrame, {"E", [&] { order.push_back("end"); }}));
  ASSERT_TRUE(d.Insert(FrameLoop::kFixedStep, {"F", [&] { order.push_back("fixed"); }}));
  EXPECT_FALSE(d.Insert("NoSuchPhase", {"X", [] {}}));
  // The edits above were made on a copy of the description; they take effect once it is set.
  FrameLoop::Set(d);
  struct Upd : Component {
    std::vector<std::string>* o;
    void OnFrame() override { o->push_back("frame"); }
  };
  Object::Create("u")->AddComponent<Upd>()->o = &order;
  // A frame as long as one fixed step makes "fixed" appear exactly once in the expected order.
  runner.SetDelta(0.02f);
  runner.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"fixed", "waits", "update-head", "frame", "update-after", "late", "end"}));
  // The default stays as the engine built it.
  EXPECT_FALSE(FrameLoop::GetDefault().Has(FrameLoop::kUpdate, "Head"));
}

TEST(FrameLoop, StepThatReplacesTheLoopFinishesSafely) {
  HeadlessRunner runner;
  int runs = 0;
  FrameLoopDescription d = FrameLoop::GetCurrent();
  // The callback replaces the very loop that is calling it, so the frame in progress must survive
  // the swap. It then runs once in three frames, because the default loop does not contain it.
  d.Insert(FrameLoop::kUpdate, {"SelfRemoving", [&] {
                                  ++runs;
                                  FrameLoop::Set(FrameLoop::GetDefault());
                                }},
           0);
  FrameLoop::Set(d);
  runner.Step(3);
  EXPECT_EQ(runs, 1);
}

TEST(Clock, CalendarReadingsAndBinaryForm) {
  DateTime t = DateTime::FromCalendar(2024, 2, 29, 23, 59, 58, 250, DateTimeKind::Local);
  EXPECT_EQ(t.year(), 2024);
  EXPECT_EQ(t.month(), 2);
  EXPECT_EQ(t.day(), 29);
  EXPECT_EQ(t.hour(), 23);
  EXPECT_EQ(t.minute(), 59);
  EXPECT_EQ(t.second(), 58);
  EXPECT_EQ(t.millisecond(), 250);
  // 31 days of January plus 29 make 60.
  EXPECT_EQ(t.dayOfYear(), 60);
  // Two seconds on from 23:59:58.250 crosses midnight, and 2024 is a leap year, so 29 February is
  // followed by 1 March.
  DateTime n = t.AddSeconds(2);
  EXPECT_EQ(n.month(), 3);
  EXPECT_EQ(n.day(), 1);
  EXPECT_EQ(DateTime::FromCalendar(1970, 1, 1).dayOfWeek(), 4);  // a Thursday
  // The binary form has to carry the kind along with the ticks, or a local time would come back as
  // another kind.
  DateTime b = DateTime::FromBinary(t.ToBinary());
  EXPECT_EQ(b.ticks, t.ticks);
  EXPECT_EQ(b.kind, DateTimeKind::Local);
  EXPECT_EQ(DateTime::UnixEpoch().ticks, 621355968000000000LL);
}

TEST(Clock, ManualClockIsTheProcessClockInTests) {
  HeadlessRunner runner;
  runner.clock().SetUtcNow(DateTime::FromCalendar(2026, 3, 1, 8, 0, 0));
  // The offset is in seconds, so 08:00 UTC reads as 09:00 local.
  runner.clock().SetLocalOffset(3600);
  EXPECT_EQ(Clock::Current().Now().hour(), 9);
  EXPECT_EQ(Clock::Current().Now().kind, DateTimeKind::Local);
  runner.Step(100);
  EXPECT_EQ(Clock::Current().UtcNow().hour(), 8) << "frames do not move the wall clock";
  runner.clock().Advance(3600);
  EXPECT_EQ(Clock::Current().UtcNow().hour(), 9);
}

TEST(Random, SeededSequencesRepeatAndRangesHold) {
  Random::InitState(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 10));
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 10), a[static_cast<size_t>(i)]);
  for (int i = 0; i < 1000; ++i) {
    int v = Random::Range(-3, 3);
    EXPECT_GE(v, -3);
    // The integer range leaves out its upper bound, while the float range may return it.
    EXPECT_LT(v, 3);
    float f = Random::Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
    EXPECT_LE(glm::length(Random::InsideUnitCircle()), 1.0f);
  }
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
}

// --- Awaited waits ---

Routine CountFrames(int* counter, int n) {
  // The wait comes before the count, so starting the routine leaves the counter at 0 and the first
  // step makes it 1.
  for (int i = 0; i < n; ++i) {
    co_await WaitFrames{1};
    ++*counter;
  }
}

// The flag is passed by pointer and written after the wait, so it has to outlive the routine.
Routine AfterSeconds(bool* done, float s, bool unscaled) {
  if (unscaled) co_await WaitSecondsUnscaled{s};
  else co_await WaitSeconds{s};
  *done = true;
}

TEST(Routine, FrameWaitsResumeOncePerFrameBeforeUpdates) {
  HeadlessRunner runner;
  Object* owner = Object::Create("owner");
  int counter = 0;
  StartRoutine(owner, CountFrames(&counter, 3));
  EXPECT_EQ(counter, 0);
  runner.Step();
  EXPECT_EQ(counter, 1);
  // Five more frames are given where two are enough: the count stops at 3, and the finished
  // routine has left the list.
  runner.Step(5);
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(Routines::Count(), 0u);
}

TEST(Routine, SecondsScaledAndUnscaled) {
  HeadlessRunner runner;
  Time::SetTimeScale(0);
  bool scaled = false, unscaled = false;
  Object* owner = Object::Create("owner");
  StartRoutine(owner, AfterSeconds(&scaled, 0.1f, false));
  StartRoutine(owner, AfterSeconds(&unscaled, 0.1f, true));
  runner.Step(10);
  EXPECT_FALSE(scaled) << "scaled time is stopped";
  EXPECT_TRUE(unscaled);
  // The scaled wait gained nothing during the ten stopped frames, so its whole 0.1 s has to pass
  // within the next seven.
  Time::SetTimeScale(1);
  runner.Step(7);
  EXPECT_TRUE(scaled);
}

TEST(Routine, CancelledWithoutResumingWhenOwnerIsDestroyed) {
  HeadlessRunner runner;
  Object* owner = Object::Create("owner");
  int counter = 0;
  auto h = StartRoutine(owner, CountFrames(&counter, 100));
  runner.Step(2);
  EXPECT_EQ(counter, 2);
  Object::Destroy(owner);
  // The first of these frames still resumes the routine, taking the counter from 2 to 3, and the
  // owner goes at its end. The other four add nothing.
  runner.Step(5);
  EXPECT_EQ(counter, 3) << "the owner lives, and its routine runs, until the end of the frame";
  EXPECT_FALSE(h.running());
  EXPECT_EQ(Routines::Count(), 0u);
}

TEST(Routine, WaitUntilAndStop) {
  HeadlessRunner runner;
  bool flag = false, done = false;
  // The lambda captures nothing and takes pointers as parameters. A coroutine copies its
  // parameters into its own frame, whereas captures stay in the lambda object and would dangle if
  // that went first.
  auto r = [](bool* f, bool* d) -> Routine {
    co_await WaitUntil{[f] { return *f; }};
    *d = true;
  };
  // A null owner means no object's destruction cancels this routine; it ends by finishing or by
  // Stop.
  RoutineHandle h = StartRoutine(nullptr, r(&flag, &done));
  EXPECT_TRUE(h.running());
  runner.Step(3);
  EXPECT_FALSE(done);
  flag = true;
  runner.Step();
  EXPECT_TRUE(done);
  int counter = 0;
  RoutineHandle c = StartRoutine(nullptr, CountFrames(&counter, 100));
  runner.Step();
  c.Stop();
  runner.Step(3);
  EXPECT_EQ(counter, 1);
}

TEST(Routine, EndOfFrameWaitsResumeAfterLateUpdatesAndBeforeDestruction) {
  HeadlessRunner runner;
  struct Late : Component {
    int64_t lateFrame = -1;
    void OnLateFrame() override { lateFrame = Time::frameCount(); }
  };
  Object* doomed = Object::Create("doomed");
  Late* late = Object::Create("late")->AddComponent<Late>();
  std::vector<std::string> seen;
  auto r = [](std::vector<std::string>* out, Late* probe, Object* victim) -> Routine {
    co_await WaitFrames{1};
    // The victim is only marked here, so whether Find still sees it after the next wait tells on
    // which side of destruction the routine resumed.
    Object::Destroy(victim);
    const int64_t frame = Time::frameCount();
    co_await WaitEndOfFrame{};
    // The probe stores the frame number in OnLateFrame, so a match proves that late updates have
    // already run in this frame.
    out->push_back(Time::frameCount() == frame && probe->lateFrame == frame ? "same frame, after late" : "wrong frame");
    out->push_back(Object::Find("doomed") ? "before destruction" : "after destruction");
    // This wait begins during the end-of-frame resumes. If it were served in the same pass, the
    // third entry would appear a frame early and read "wrong frame".
    co_await WaitEndOfFrame{};
    out->push_back(Time::frameCount() == frame + 1 ? "next frame's end" : "wrong frame");
  };
  Ref<Object> doomedRef(doomed);
  StartRoutine(late, r(&seen, late, doomed));
  runner.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"same frame, after late", "before destruction"}));
  EXPECT_FALSE(doomedRef) << "destroyed at the end of that frame";
  runner.Step();
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.back(), "next frame's end") << "a wait from the end of a frame is for the next one";

  // An owner destroyed in the frame drops its routine without resuming it.
  bool resumed = false;
  Object* owner = Object::Create("owner");
  auto w = [](bool* flag) -> Routine {
    co_await WaitEndOfFrame{};
    *flag = true;
  };
  StartRoutine(owner, w(&resumed));
  Object::DestroyImmediate(owner);
  runner.Step();
  EXPECT_FALSE(resumed);
  EXPECT_EQ(Routines::Count(), 0u);
}

// --- Tweens ---

TEST(Tween, MovesWithEaseDelayAndCompletes) {
  HeadlessRunner runner;
  runner.SetDelta(0.1f);
  Object* o = Object::Create("o");
  int completed = 0;
  // The returned tween handle is dropped and the tween still runs to its end, so keeping a handle
  // is optional.
  Tween::Move(*o, Vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completed; });
  // Five frames of 0.1 s use up the delay with the object still at 0. Five more reach half of the
  // 1 s move, x = 5, and the last five complete it.
  runner.Step(5);
  EXPECT_NEAR(o->transform().position().x, 0, 1e-4);
  runner.Step(5);  // 0.5 s into the tween
  EXPECT_NEAR(o->transform().position().x, 5, 1e-3);
  runner.Step(5);
  EXPECT_NEAR(o->transform().position().x, 10, 1e-4);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tween::Count(), 0u);
}

TEST(Tween, RotationTakesTheShortestRoute) {
  HeadlessRunner runner;
  runner.SetDelta(0.25f);
  Object* o = Object::Create("o");
  // From 350 to 10 degrees the short way is 20 degrees through 360, so halfway is 0. The long way
  // back covers 340 and would be at 180 by then.
  o->transform().SetRotation(math::Euler(0, 350, 0));
  Tween::Rotate(*o, math::Euler(0, 10, 0), 1.0f).SetEase(Ease::Linear);
  runner.Step(2);  // halfway: 0 degrees, not 180
  EXPECT_LT(math::Angle(o->transform().rotation(), math::Identity()), 0.1f);
}

TEST(Tween, KilledWithoutCompletionWhenTargetIsDestroyed) {
  HeadlessRunner runner;
  Object* o = Object::Create("o");
  bool completed = false;
  Tween t = Tween::Scale(*o, Vec3(3), 1.0f).OnComplete([&] { completed = true; });
  runner.Step(10);
  // The tween is still under way here. Losing its target ends it without calling OnComplete, so
  // code that must run in either case cannot rely on that callback.
  Object::Destroy(o);
  runner.Step(100);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.active());
  EXPECT_EQ(Tween::Count(), 0u);
}

TEST(Tween, EasesStartAtZeroAndEndAtOne) {
  // The loop covers the enum values from 0 up to InOutBounce. Flash ends at 0 and would fail the
  // check at 1, so it has to stay after InOutBounce in the enum; it is checked separately below,
  // at its peak halfway and its return.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0), 0, 1e-4) << e;
    EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1), 1, 1e-4) << e;
  }
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f), 1, 1e-6);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 1), 0, 1e-6);
}

}  // namespace
