#pragma once
// Runs the engine with no window, audio or GPU, one fixed-delta frame at a time. Tests and the
// headless game build objects, step frames, set the clock and read the state through it.
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace engine {

class Scene;

class HeadlessRunner {
 public:
  /// Starts the runtime with a manual clock and an empty active scene.
  explicit HeadlessRunner(RuntimeOptions options = {});
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  /// Runs `frames` frames of the current delta (1/60 s unless set).
  void Step(int frames = 1);
  /// Runs frames until at least `seconds` of unscaled time have passed.
  void StepSeconds(float seconds);
  void SetDelta(float seconds) { delta_ = seconds; }
  float delta() const { return delta_; }
  /// Moving the clock is separate from stepping: frames do not advance the wall clock.
  ManualClock& clock() { return *clock_; }
  /// The active scene (the runner's own until a scene load replaces it).
  Scene& scene();

 private:
  std::shared_ptr<ManualClock> clock_;
  float delta_ = 1.0f / 60.0f;
};

}  // namespace engine
