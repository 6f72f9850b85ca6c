#pragma once
// A designer curve: keys with a value and in and out slopes, joined by cubic Hermite segments.
// Outside its keys the curve holds the first or the last key's value.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  /// Slope (value per unit of time) arriving at the key.
  float inTangent = 0;
  /// Slope leaving the key.
  float outTangent = 0;
};

class AnimationCurve {
 public:
  /// Keys in increasing time. Out of order keys never crash the evaluation; they just make a
  /// curve nobody meant.
  std::vector<Keyframe> keys;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

  /// The curve at `time`: 0 without keys, the one key's value with one, clamped to the end keys
  /// outside them. A non-finite time reads as the first key.
  float Evaluate(float time) const;

  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// Flat at both ends: eases in and out between (t0, v0) and (t1, v1).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  /// One value everywhere.
  static AnimationCurve Constant(float value);
};

}  // namespace engine
