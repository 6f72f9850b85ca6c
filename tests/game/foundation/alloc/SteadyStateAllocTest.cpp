#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/foundation/TimerExtension.h"

namespace {
std::atomic<uint64_t> g_allocs{0};
}

void* operator new(std::size_t n) {
  ++g_allocs;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
  for (int i = 0; i < 1000; ++i) TimerExtension::Delay(1e9f, [] {});
  TimerExtension::OnUpdate.Add([] {});
  TimerExtension::Interval(0.1f, [] {});
  runner.Step(5);  // first-frame calls and list merges happen here
  uint64_t before = g_allocs;
  runner.Step(120);
  EXPECT_EQ(g_allocs - before, 0u);
  TimerExtension::Reset();
}

}  // namespace
