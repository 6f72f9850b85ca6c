/*
 * Starts the runtime headless with a test scene, advances it by a fixed delta, and stops it on
 * destruction.
 */
#include "engine/core/HeadlessRunner.h"

#include "engine/core/Scene.h"

namespace engine {

HeadlessRunner::HeadlessRunner(RuntimeOptions options) : clock_(std::make_shared<ManualClock>()) {
  options.headless = true;
  // A manual clock passed by the caller is adopted, so clock() steers the one the runtime was
  // given.
  if (!options.clock) options.clock = clock_;
  else if (auto m = std::dynamic_pointer_cast<ManualClock>(options.clock)) clock_ = m;
  Runtime::Start(options);
  SceneManager::SetActiveScene(SceneManager::CreateScene("Test"));
}

Scene& HeadlessRunner::scene() {
  // A fresh scene is made when none is active, so the dereference below has a target.
  if (!SceneManager::ActiveScene()) SceneManager::SetActiveScene(SceneManager::CreateScene("Test"));
  return *SceneManager::ActiveScene();
}

HeadlessRunner::~HeadlessRunner() { Runtime::Stop(); }

void HeadlessRunner::Step(int frames) {
  for (int i = 0; i < frames; ++i) Runtime::Frame(delta_);
}

void HeadlessRunner::StepSeconds(float seconds) {
  double target = static_cast<double>(seconds);
  double done = 0;
  // The tolerance stops rounding error in the sum from adding a frame. With a delta of 0.02, 0.05
  // seconds takes three frames. The delta must be positive for the loop to end.
  while (done + 1e-9 < target) {
    Runtime::Frame(delta_);
    done += delta_;
  }
}

}  // namespace engine
