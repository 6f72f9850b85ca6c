/*
 * Takes the engine from Start through its frames to Stop. Start resets the clocks, merges the
 * modules' steps into the core phases and starts the modules; Frame advances the clocks before it
 * runs the first phase; Stop tears down scenes and routines while the modules are still up. The
 * clocks are statics in Time, so they would carry over from one run to the next without the reset.
 */
#include "engine/core/Runtime.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

using detail::Lifecycle;

namespace {
struct State {
  bool running = false;
  bool firstSceneDone = false;
  std::vector<EngineModule> modules;
};
State& S() {
  static State s;
  return s;
}

// The phases without steps are slots that modules can fill. "Starts" comes before "Behaviours" in
// both the fixed and the update phase, since a frame may run no fixed step at all. "Destroy" is
// last, so end-of-frame routines run before the flush.
FrameLoopDescription CoreLoop() {
  FrameLoopDescription d;
  d.phases = {
      {FrameLoop::kEvents, {}},
      {FrameLoop::kFixedStep, {{"Starts", Lifecycle::RunStarts}, {"Behaviours", Lifecycle::RunStep}}},
      {FrameLoop::kWaits, {{"Routines", Routines::ResumeDue}}},
      {FrameLoop::kUpdate, {{"Starts", Lifecycle::RunStarts}, {"Behaviours", Lifecycle::RunFrame}, {"Tweens", Tween::UpdateAll}}},
      {FrameLoop::kLateUpdate, {{"Behaviours", Lifecycle::RunLate}}},
      {FrameLoop::kRender, {}},
      {FrameLoop::kEndOfFrame, {{"EndOfFrameRoutines", Routines::ResumeEndOfFrame}, {"Destroy", Lifecycle::FlushDestroyed}}},
  };
  return d;
}

}  // namespace

void Runtime::ResetTime() {
  Time::deltaTime_ = 0;
  Time::unscaledDeltaTime_ = 0;
  Time::time_ = 0;
  Time::unscaledTime_ = 0;
  Time::fixedTime_ = 0;
  Time::fixedAccumulator_ = 0;
  Time::frameCount_ = 0;
  Time::timeScale_ = 1;
  Time::inFixedStep_ = false;
  Time::targetFrameRate_ = -1;
}

void Runtime::Start(const RuntimeOptions& options) {
  if (S().running) Stop();
  ResetTime();
  Application::SetHeadless(options.headless);
  if (!options.assetsPath.empty()) Application::SetAssetsPath(options.assetsPath);
  Clock::Set(options.clock);
  Application::ClearQuit();
  Application::SetPlaying(true);
  // Copied because the stop callbacks are needed long after `options` may be gone.
  S().modules = options.modules;
  FrameLoopDescription loop = CoreLoop();
  for (const auto& m : S().modules)
    if (m.addSteps) m.addSteps(loop);
  FrameLoop::SetDefault(std::move(loop));
  for (const auto& m : S().modules)
    if (m.start) Guard("module start " + m.name, m.start);
  // Set before the hooks, so they already read running() as true.
  S().running = true;
  S().firstSceneDone = false;
  Application::RunStartupHooks(StartupStage::SubsystemRegistration);
  Application::RunStartupHooks(StartupStage::BeforeSceneLoad);
}

void Runtime::FirstSceneLoaded() {
  if (S().firstSceneDone) return;
  // Set before the hooks run, so a hook that calls back here does not start them again.
  S().firstSceneDone = true;
  Application::RunStartupHooks(StartupStage::AfterSceneLoad);
}

void Runtime::Frame(float unscaledDelta) {
  // NaN passes the `< 0` test, hence the second check; once added to the running totals it would
  // never leave them.
  if (unscaledDelta < 0 || !std::isfinite(unscaledDelta)) unscaledDelta = 0;
  // The cap applies before the scale: a 1 s stall at scale 2 with a cap of 1/3 s gives about 0.67
  // scaled seconds, while unscaled time still advances by the full second.
  float scaled = std::min(unscaledDelta, Time::maximumDeltaTime_) * Time::timeScale_;
  Time::unscaledDeltaTime_ = unscaledDelta;
  Time::deltaTime_ = scaled;
  Time::time_ += scaled;
  Time::unscaledTime_ += unscaledDelta;
  ++Time::frameCount_;

  FrameLoop::RunPhase(FrameLoop::kEvents);

  // Fixed steps: the accumulator is kept in double so that 60 frames of 1/60 s make 50 steps.
  const double fixed = Time::fixedDeltaTime_;
  Time::fixedAccumulator_ += scaled;
  int steps = 0;
  // A 0.05 s frame with 0.02 s steps runs two and carries 0.01 s over. The small tolerance lets a
  // step through when rounding leaves the sum just short.
  while (Time::fixedAccumulator_ + 1e-9 >= fixed && steps < Time::kMaxStepsPerFrame) {
    Time::inFixedStep_ = true;
    Time::fixedTime_ += fixed;
    FrameLoop::RunPhase(FrameLoop::kFixedStep);
    Time::inFixedStep_ = false;
    Time::fixedAccumulator_ -= fixed;
    ++steps;
  }
  // Reached with a whole step left only when the step limit was hit. Of 0.333 s, eight steps use
  // 0.16 s; the remaining 0.173 s shrinks to 0.013 s, so the backlog is dropped and does not
  // burden later frames.
  if (Time::fixedAccumulator_ >= fixed) Time::fixedAccumulator_ = std::fmod(Time::fixedAccumulator_, fixed);

  FrameLoop::RunPhase(FrameLoop::kWaits);
  FrameLoop::RunPhase(FrameLoop::kUpdate);
  FrameLoop::RunPhase(FrameLoop::kLateUpdate);
  FrameLoop::RunPhase(FrameLoop::kRender);
  FrameLoop::RunPhase(FrameLoop::kEndOfFrame);
}

void Runtime::Stop() {
  Application::SetPlaying(false);
  SceneManager::UnloadAll();
  Lifecycle::FlushDestroyed();
  Routines::StopAll();
  Tween::Reset();
  Lifecycle::Reset();
  // Reverse order stops a module before those that were started ahead of it.
  for (auto it = S().modules.rbegin(); it != S().modules.rend(); ++it)
    if (it->stop) Guard("module stop " + it->name, it->stop);
  S().modules.clear();
  FrameLoop::SetDefault(FrameLoopDescription{});
  Application::ClearStartupHooks();
  Clock::Set(nullptr);
  S().running = false;
}

bool Runtime::running() { return S().running; }

}  // namespace engine
