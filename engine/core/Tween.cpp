/*
 * Runs every tween from one shared list that owns the states, while a Tween handle holds only a
 * weak pointer. Make registers a state at once, and the setters adjust it through the handle.
 * UpdateAll advances each state, captures its start values once the delay has passed, applies the
 * eased value and hands it to Finish at the end. Finishing or killing only marks a state dead; the
 * sweep that closes UpdateAll erases it, and its handles then expire.
 */
#include "engine/core/Tween.h"

#include <cmath>
#include <vector>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

enum class TweenKind { Position, LocalPosition, Rotation, LocalRotation, Scale, Value };

struct TweenState {
  TweenKind kind;
  Ref<Object> target;
  float duration;
  float delay = 0;
  float elapsed = 0;
  // Set once the delay has run out and the start values have been captured.
  bool started = false;
  bool unscaled = false;
  // Marks the state for the next sweep; a dead tween is skipped everywhere until then.
  bool dead = false;
  Ease ease = Ease::OutQuad;
  Vec3 fromV{0}, toV{0};
  Quat fromQ{1, 0, 0, 0}, toQ{1, 0, 0, 0};
  float fromF = 0, toF = 0;
  std::function<void(float)> apply;
  std::function<void()> complete;
};

namespace {

std::vector<std::shared_ptr<TweenState>>& All() {
  static std::vector<std::shared_ptr<TweenState>> v;
  return v;
}

// Four parabolas, each shifted in time and raised so that they join. For t = 0.5 the second
// applies: t becomes about -0.0455, and 7.5625 * t * t + 0.75 gives about 0.766.
float OutBounce(float t) {
  const float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
  if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

// Reads the start from the target when motion begins, not when the tween is made, so whatever
// moved the target during the delay is respected. Value has nothing to read, as its range is given
// at creation.
void Capture(TweenState& s) {
  Transform& t = s.target->transform();
  switch (s.kind) {
    case TweenKind::Position: s.fromV = t.position(); break;
    case TweenKind::LocalPosition: s.fromV = t.localPosition(); break;
    case TweenKind::Rotation: s.fromQ = t.rotation(); break;
    case TweenKind::LocalRotation: s.fromQ = t.localRotation(); break;
    case TweenKind::Scale: s.fromV = t.localScale(); break;
    case TweenKind::Value: break;
  }
}

// Needs a live target, even for Value; callers test it first. Vectors extrapolate when k leaves
// [0, 1]: from 0 to 10 with k = 1.1 gives 11.
void Apply(TweenState& s, float k) {
  Transform& t = s.target->transform();
  switch (s.kind) {
    case TweenKind::Position: t.SetPosition(s.fromV + (s.toV - s.fromV) * k); break;
    case TweenKind::LocalPosition: t.SetLocalPosition(s.fromV + (s.toV - s.fromV) * k); break;
    case TweenKind::Scale: t.SetLocalScale(s.fromV + (s.toV - s.fromV) * k); break;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
      // Eases that overshoot leave [0, 1]; slerp is clamped, so they stop at the ends.
      Quat q = math::Slerp(s.fromQ, s.toQ, k);
      if (s.kind == TweenKind::Rotation) t.SetRotation(q);
      else t.SetLocalRotation(q);
      break;
    }
    case TweenKind::Value:
      if (s.apply) Guard("tween value", [&] { s.apply(s.fromF + (s.toF - s.fromF) * k); });
      break;
  }
}

Tween Make(TweenKind kind, Object& target, float duration, Vec3 toV = Vec3(0), Quat toQ = Quat(1, 0, 0, 0)) {
  auto s = std::make_shared<TweenState>();
  s->kind = kind;
  s->target = Ref<Object>(&target);
  s->duration = duration;
  s->toV = toV;
  s->toQ = toQ;
  All().push_back(s);
  return Tween(s);
}

}  // namespace

// Clamps the input but not the result: the Back and Elastic eases go outside [0, 1] on purpose.
// InBack at t = 0.5 gives about -0.088.
float EvaluateEase(Ease e, float t) {
  t = math::Clamp01(t);
  const float pi = math::kPi;
  const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = 2 * pi / 3, c5 = 2 * pi / 4.5f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    // The formula alone would give 2^-10, about 0.001, at t = 0, so the end is pinned to an exact
    // value.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half runs OutBounce at double speed, the first one mirrored: t = 0.25 gives (1 -
    // 0.765625) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash: return t < 0.5f ? t * 2 : (1 - t) * 2;
  }
  return t;
}

Tween Tween::Move(Object& target, Vec3 to, float duration) { return Make(TweenKind::Position, target, duration, to); }
Tween Tween::MoveLocal(Object& target, Vec3 to, float duration) {
  return Make(TweenKind::LocalPosition, target, duration, to);
}
Tween Tween::Rotate(Object& target, Quat to, float duration) { return Make(TweenKind::Rotation, target, duration, {}, to); }
Tween Tween::RotateLocal(Object& target, Quat to, float duration) {
  return Make(TweenKind::LocalRotation, target, duration, {}, to);
}
Tween Tween::Scale(Object& target, Vec3 to, float duration) { return Make(TweenKind::Scale, target, duration, to); }
Tween Tween::Value(Object& owner, float from, float to, float duration, std::function<void(float)> apply) {
  Tween t = Make(TweenKind::Value, owner, duration);
  // The lock can't fail here, because the list still owns the state Make has just added.
  auto s = t.state_.lock();
  s->fromF = from;
  s->toF = to;
  s->apply = std::move(apply);
  return t;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (auto s = state_.lock()) s->delay = seconds;
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto s = state_.lock()) s->unscaled = unscaled;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto s = state_.lock()) s->complete = std::move(callback);
  return *this;
}

// Sets dead before any callback runs, so a callback that kills the same tween can't complete it
// twice. Without `complete`, the target stays where the last update left it.
static void Finish(TweenState& s, bool complete) {
  if (s.dead) return;
  s.dead = true;
  if (!complete || !s.target) return;
  // A tween completed during its delay has no start values yet. Flash evaluates to 0 at the end
  // and so lands on them, which makes the capture necessary.
  if (!s.started) Capture(s);
  Apply(s, EvaluateEase(s.ease, 1));
  if (s.complete) Guard("tween completion", s.complete);
}

void Tween::Kill(bool complete) {
  // The locked pointer keeps the state alive while its own callback runs, even if that callback
  // clears the list.
  if (auto s = state_.lock()) Finish(*s, complete);
}

bool Tween::active() const {
  auto s = state_.lock();
  return s && !s->dead;
}

int Tween::KillAll(const Object& target, bool complete) {
  int n = 0;
  // Completion callbacks may add tweens and reallocate the list, so the loop walks a copy. Tweens
  // they start on the same target are not in the copy and survive.
  auto copy = All();
  for (auto& s : copy)
    if (!s->dead && s->target.get() == &target) {
      Finish(*s, complete);
      ++n;
    }
  return n;
}

void Tween::UpdateAll() {
  auto& all = All();
  // Tweens started by a completion callback begin next frame.
  const size_t n = all.size();
  // The second test covers a callback that empties the list during the pass.
  for (size_t i = 0; i < n && i < all.size(); ++i) {
    // Held by value, since a push_back in a callback can move the list's elements.
    std::shared_ptr<TweenState> s = all[i];
    if (s->dead) continue;
    if (!s->target) {  // killed with its target, no completion
      s->dead = true;
      continue;
    }
    s->elapsed += s->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (s->elapsed < s->delay) continue;
    if (!s->started) {
      s->started = true;
      Capture(*s);
    }
    // Elapsed time includes the delay: delay 1, duration 2 and elapsed 1.5 give t = 0.25. A
    // duration of zero or less ends on the first update past the delay, without dividing.
    float t = s->duration > 0 ? (s->elapsed - s->delay) / s->duration : 1.0f;
    if (t >= 1) {
      Finish(*s, true);
    } else {
      Apply(*s, EvaluateEase(s->ease, t));
    }
  }
  std::erase_if(all, [](const std::shared_ptr<TweenState>& s) { return s->dead; });
}

// Killed tweens still count until the next sweep.
size_t Tween::Count() { return All().size(); }
void Tween::Reset() { All().clear(); }

}  // namespace engine
