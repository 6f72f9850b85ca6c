// One frame of 1,000 objects with one per-frame component each, and the frame scheduler's step
// with 1,000 pending delays (counting heap allocations per step).
#include <benchmark/benchmark.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/foundation/TimerExtension.h"

#include "../../tests/support/CountingAllocator.h"

using namespace engine;

namespace {

struct Mover : Component {
  float speed = 1;
  void OnFrame() override { transform().SetLocalPosition(transform().localPosition() + Vec3(speed * Time::deltaTime(), 0, 0)); }
};

void BM_FrameOf1000Objects(benchmark::State& state) {
  HeadlessRunner runner;
  for (int i = 0; i < 1000; ++i) Object::Create("o")->AddComponent<Mover>();
  runner.Step(2);  // past the first-frame calls
  uint64_t before = counting::allocations;
  for (auto _ : state) runner.Step();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(counting::allocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

void BM_SchedulerStepWith1000Delays(benchmark::State& state) {
  TimerExtension::Reset();
  TimerExtension::RegisterStartupHook();
  HeadlessRunner runner;
  // Far enough in the future never to fire during the run.
  for (int i = 0; i < 1000; ++i) TimerExtension::Delay(1e9f, [] {});
  runner.Step();
  uint64_t before = counting::allocations;
  for (auto _ : state) TimerExtension::Step();
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(counting::allocations - before), benchmark::Counter::kAvgIterations);
  TimerExtension::Reset();
}
BENCHMARK(BM_SchedulerStepWith1000Delays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
