/*
 * Finds the neighbouring keys around a time and blends their values and slopes with cubic Hermite
 * weights; the factories build curves of one or two keys for the same evaluation.
 */
#include "engine/core/AnimationCurve.h"

#include <cmath>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  const Keyframe& first = keys.front();
  if (keys.size() == 1 || !std::isfinite(time) || time <= first.time) return first.value;
  const Keyframe& last = keys.back();
  if (time >= last.time) return last.value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    if (time >= b.time) continue;
    float dt = b.time - a.time;
    // A step (two keys at one time, or keys out of order): the later key's value.
    if (!(dt > 0)) return b.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Slopes are per unit of time, so `dt` scales them to the 0 to 1 range of `s`. Halfway, the
    // values weigh 0.5 each and the scaled slopes 0.125 and -0.125.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
  }
  return last.value;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

}  // namespace engine
