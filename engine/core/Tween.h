#pragma once
// Transform tweens: world or local position, rotation by the shortest route, scale; with an
// ease, a start delay and a completion callback. A tween whose target is destroyed is killed
// without completing. Tweens advance in the update phase, after the per-frame updates.
#include <functional>
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Object;

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  /// Rises to 1 and falls back to 0 (a flash); ends where it started.
  Flash,
};

/// Eased progress for t in [0, 1].
float EvaluateEase(Ease ease, float t);

struct TweenState;

/// Names a tween; all calls are no-ops once it has ended or been killed.
class Tween {
 public:
  Tween() = default;

  static Tween Move(Object& target, Vec3 to, float duration);
  static Tween MoveLocal(Object& target, Vec3 to, float duration);
  /// World rotation to `to` by the shortest route.
  static Tween Rotate(Object& target, Quat to, float duration);
  static Tween RotateLocal(Object& target, Quat to, float duration);
  static Tween Scale(Object& target, Vec3 to, float duration);
  /// A plain value from `from` to `to`, handed to `apply` each frame; killed with `owner`.
  static Tween Value(Object& owner, float from, float to, float duration, std::function<void(float)> apply);

  /// Default ease: OutQuad.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  /// Advance by unscaled time (the default is scaled time).
  Tween& SetUnscaled(bool unscaled = true);
  Tween& OnComplete(std::function<void()> callback);
  /// Ends the tween; with `complete` it jumps to the end and runs the completion callback.
  void Kill(bool complete = false);
  bool active() const;

  /// Kills every tween of `target` without completing them; returns how many.
  static int KillAll(const Object& target, bool complete = false);
  /// The "Tweens" step of the update phase.
  static void UpdateAll();
  static size_t Count();
  static void Reset();

  explicit Tween(const std::shared_ptr<TweenState>& s) : state_(s) {}

 private:
  std::weak_ptr<TweenState> state_;
};

}  // namespace engine
