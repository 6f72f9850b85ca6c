/*
 * Runs a thousand moving objects and a thousand pending delays past their first frames, then
 * checks that 120 further frames make no counted allocation.
 */
#include <gtest/gtest.h>


#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/foundation/TimerExtension.h"

#include "../../../support/CountingAllocator.h"

using namespace engine;

namespace {

struct Mover : Component {
  void OnFrame() override { transform().Translate(Vec3(Time::deltaTime(), 0, 0)); }
  void OnStep() override {}
  void OnLateFrame() override {}
};

TEST(SteadyState, FramesAndSchedulerStepsAllocateNothing) {
  TimerExtension::Reset();
  TimerExtension::RegisterStartupHook();
  HeadlessRunner runner;
  for (int i = 0; i < 1000; ++i) Object::Create("o")->AddComponent<Mover>();
  // These delays are far too long to fire, so they stay in the list throughout the measured
  // frames.
  for (int i = 0; i < 1000; ++i) TimerExtension::Delay(1e9f, [] {});
  TimerExtension::OnUpdate.Add([] {});
  TimerExtension::Interval(0.1f, [] {});
  runner.Step(5);  // first-frame calls and list merges happen here
  uint64_t before = counting::allocations;
  runner.Step(120);
  EXPECT_EQ(counting::allocations - before, 0u);
  TimerExtension::Reset();
}

}  // namespace
