#pragma once
// Frame time. During a physics step `deltaTime` reads the fixed step.
#include <cstdint>

namespace engine {

class Time {
 public:
  /// Scaled seconds of the current frame (the fixed step inside a physics step).
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  /// Scaled seconds since the start of the run (at the current frame or physics step).
  static float time() { return inFixedStep_ ? static_cast<float>(fixedTime_) : static_cast<float>(time_); }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static float fixedTime() { return static_cast<float>(fixedTime_); }
  static double timeAsDouble() { return time_; }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  /// Frames started since the run began; the first frame reads 1.
  static int64_t frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static bool inFixedStep() { return inFixedStep_; }
  /// The frame rate the windowed loop paces itself to; 0 or less: as fast as vsync allows.
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  /// Longest scaled frame the loop accepts, so a stall does not turn into a burst of steps.
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  static void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }
  /// At most this many physics steps run in one frame.
  static constexpr int kMaxStepsPerFrame = 8;

 private:
  friend class Runtime;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline double fixedTime_ = 0;
  static inline double fixedAccumulator_ = 0;
  static inline int64_t frameCount_ = 0;
  static inline float timeScale_ = 1;
  static inline bool inFixedStep_ = false;
  static inline int targetFrameRate_ = -1;
  static inline float maximumDeltaTime_ = 1.0f / 3.0f;
};

}  // namespace engine
