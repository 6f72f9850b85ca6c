#pragma once
// The base of the timed obstacles: a waiting phase of `delay` seconds (the first one `offset`
// longer), then a release phase of `releaseTime` seconds in which the designer curve is
// evaluated from just after 0 up to exactly 1; then waiting again, holding the last state.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"

namespace Game::Obstacles {

class Timer : public engine::Component {
 public:
  // --- Designer fields ---
  /// Extra seconds of the first wait (at least 0).
  float offset = 0;
  /// Seconds of waiting.
  float delay = 0;
  /// Seconds of release; 0 releases at once (the curve read at 1).
  float releaseTime = 0;
  /// Release fraction 0..1 to the value handed to `Evaluate`.
  engine::AnimationCurve releaseCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  /// Seconds waited (negative during the first offset).
  float WaitTimer() const { return _timer; }
  /// Seconds released.
  float ReleaseTimer() const { return _releaseTimer; }
  /// The release fraction `_releaseTimer / releaseTime`; 1 when `releaseTime` is 0 or less.
  float ReleaseFraction() const;

  void OnCreate() override;
  void OnFrame() override;
  /// One frame of `dt` seconds.
  void Advance(float dt);

  static void Register();

 protected:
  /// The wait ended (the release starts with the next frame).
  virtual void TimerEnd() {}
  /// The release ended (after this frame's evaluation at 1, waiting starts again).
  virtual void ReleaseTimerEnd() {}
  /// The curve's value for this release frame.
  virtual void Evaluate(float) {}

 private:
  float _timer = 0;
  float _releaseTimer = 0;
};

}  // namespace Game::Obstacles
