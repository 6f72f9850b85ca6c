/*
 * Checks the hold handler, the countdown timer and the component that switches its own object off.
 * The hold cases advance through Frame, which sets the pointer, runs one step and returns how many
 * callbacks that step brought. Expected frames come from FramesToReach, since the components add
 * up time in float and a plain division could be one frame off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/input/Input.h"
#include "game/foundation/HoldHandler.h"
#include "game/foundation/IOSActive.h"
#include "game/foundation/UtilsTimer.h"
#include "FoundationFixture.h"

using namespace engine;

namespace {


class SmallBehaviours : public FoundationFixture {
 protected:
  // Steps one frame with the pointer held or not; returns how often `count` grew.
  int Frame(bool held, const int& count) {
    // `count` refers to the caller's counter, which the listener raises during Step, so the old
    // value must be copied first. Passed by value, it would always give 0.
    int before = count;
    Input::SetPointer(held, Vec2(10, 10));
    Step();
    return count - before;
  }
};

TEST_F(SmallBehaviours, HoldFiresOnceInTheFrameTheHeldTimeReachesTime) {
  auto* hold = Object::Create("hold")->AddComponent<HoldHandler>();
  hold->time = 0.25f;
  int fired = 0;
  hold->OnHold.AddListener([&] { ++fired; });
  const int need = FramesToReach(0.25f);
  std::vector<int> firedAt;
  // Runs 30 frames past the expected one with the pointer still down, to catch a repeated or late
  // firing.
  for (int f = 1; f <= need + 30; ++f)
    if (Frame(true, fired)) firedAt.push_back(f);
  EXPECT_EQ(firedAt, (std::vector<int>{need}));  // and not again while still held
  // A new hold fires again, after the full time once more.
  Frame(false, fired);
  for (int f = 1; f < need; ++f) EXPECT_EQ(Frame(true, fired), 0) << f;
  EXPECT_EQ(Frame(true, fired), 1);
}

TEST_F(SmallBehaviours, ReleasingJustBeforeTimeStartsTheNextHoldFromZero) {
  auto* hold = Object::Create("hold")->AddComponent<HoldHandler>();
  hold->time = 0.25f;
  int fired = 0;
  hold->OnHold.AddListener([&] { ++fired; });
  const int need = FramesToReach(0.25f);
  for (int f = 1; f < need; ++f) Frame(true, fired);
  // A single released frame drops the time gathered so far. Were it kept, the next hold would fire
  // in its first frame.
  Frame(false, fired);
  for (int f = 1; f < need; ++f) EXPECT_EQ(Frame(true, fired), 0) << f;
  EXPECT_EQ(Frame(true, fired), 1);
}

TEST_F(SmallBehaviours, HoldWithTimeZeroFiresInTheFirstHeldFrame) {
  auto* hold = Object::Create("hold")->AddComponent<HoldHandler>();
  // `time` is not set here, so the case relies on the default.
  int fired = 0;
  hold->OnHold.AddListener([&] { ++fired; });
  EXPECT_EQ(Frame(false, fired), 0);
  EXPECT_EQ(Frame(true, fired), 1);
  EXPECT_EQ(Frame(true, fired), 0);
}

TEST_F(SmallBehaviours, TimerIsIdleUntilStartedAndFiresOnce) {
  auto* timer = Object::Create("timer")->AddComponent<Utils::Timer>();
  timer->time = 0.5f;
  int fired = 0;
  timer->OnTimerEnd.AddListener([&] { ++fired; });
  // Sixty frames are one second, twice the set time, so a timer that started by itself would have
  // fired.
  Step(60);
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(timer->running());

  timer->StartTimer();
  const int need = FramesToReach(0.5f);
  Step(need - 1);
  EXPECT_EQ(fired, 0);
  Step();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer->running());
  Step(120);
  EXPECT_EQ(fired, 1);
}

TEST_F(SmallBehaviours, StartingARunningTimerRestartsItFromZero) {
  auto* timer = Object::Create("timer")->AddComponent<Utils::Timer>();
  timer->time = 0.5f;
  int fired = 0;
  timer->OnTimerEnd.AddListener([&] { ++fired; });
  timer->StartTimer();
  const int need = FramesToReach(0.5f);
  Step(need - 1);
  timer->StartTimer();
  // Without the restart the timer would fire in the first of these frames. It must stay silent for
  // all of them and fire in the next.
  Step(need - 1);
  EXPECT_EQ(fired, 0);
  Step();
  EXPECT_EQ(fired, 1);
}

TEST_F(SmallBehaviours, TimerStartsFromASceneBinding) {
  auto* timer = Object::Create("timer")->AddComponent<Utils::Timer>();
  EXPECT_TRUE(Registry::Invoke(*timer, "StartTimer"));
  EXPECT_TRUE(timer->running());
}

TEST_F(SmallBehaviours, IOSActiveHidesItsObjectWheneverItIsSwitchedOn) {
  Object* o = Object::Create("ios");
  Object* child = Object::Create("child", o);
  o->AddComponent<IOSActive>();
  // Checked before any Step: adding the component to a live object switches that object off at
  // once.
  EXPECT_FALSE(o->activeSelf());
  o->SetActive(true);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  Step();
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace

namespace {

TEST_F(SmallBehaviours, ACopyOfARunningTimerOrAHeldHoldStartsFresh) {
  Object* o = Object::Create("timer");
  auto* timer = o->AddComponent<Utils::Timer>();
  timer->time = 0.5f;
  auto* hold = o->AddComponent<HoldHandler>();
  hold->time = 0.2f;
  int holds = 0;
  timer->StartTimer();
  Input::SetPointer(true, Vec2(0));
  // The hold and the timer advance together. After about 0.2 s the hold has fired, while the 0.5 s
  // timer is still running, so the copy is taken from an object with both kinds of progress.
  Step(FramesToReach(0.2f));
  Object* copy = Object::Instantiate(*o);
  auto* copiedHold = copy->GetComponent<HoldHandler>();
  // The listener sits on the copy alone, so `holds` never counts the original. The pointer stays
  // down throughout, so the copy needs no new press to begin its hold.
  copiedHold->OnHold.AddListener([&] { ++holds; });
  EXPECT_TRUE(timer->running());
  EXPECT_FALSE(copy->GetComponent<Utils::Timer>()->running());
  EXPECT_EQ(copy->GetComponent<Utils::Timer>()->time, 0.5f);
  Step();  // the original has fired already; the copy starts its own hold from 0
  EXPECT_EQ(holds, 0);
  Step(FramesToReach(0.2f));
  EXPECT_EQ(holds, 1);
}

}  // namespace
