#pragma once
// One point of a curve's sample table, with its frame. A value: copies are independent, and
// the orientation cache fills only on the copy it is read from.
#include "engine/core/Math.h"
#include "game/levels/track/MeshVertex.h"

class CubicBezierCurve;

class CurveSample {
 public:
  engine::Vec3 location{0};
  /// Unit direction of travel; zero on a degenerate curve.
  engine::Vec3 tangent{0};
  /// Interpolated node up vector, not normalised.
  engine::Vec3 up{0, 1, 0};
  engine::Vec2 scale{1, 1};
  /// Degrees.
  float roll = 0;
  float distanceInCurve = 0;
  /// Curve parameter, 0..1.
  float timeInCurve = 0;
  /// The curve the sample was taken from; an identity only (a spline rebuild frees its curves).
  const CubicBezierCurve* curve = nullptr;

  CurveSample() = default;
  CurveSample(engine::Vec3 location, engine::Vec3 tangent, engine::Vec3 up, engine::Vec2 scale, float roll,
              float distanceInCurve, float timeInCurve, const CubicBezierCurve* curve);

  /// Forward along the tangent, up along the rolled up vector. Computed once per copy.
  engine::Quat Rotation() const;
  /// The vertex moved into this sample's frame: source y follows up, z the side, x is dropped
  /// (it only chose the sample).
  MeshVertex GetBent(const MeshVertex& vertex) const;

  /// Linear in every field, tangent renormalised, t clamped to [0, 1]; the curve is a's.
  static CurveSample Lerp(const CurveSample& a, const CurveSample& b, float t);

  /// Near-equal location, tangent, up and scale (squared difference below 1e-10), exactly
  /// equal roll, distance and time. The curve and the cache are not compared.
  bool operator==(const CurveSample& o) const;
  bool Equals(const CurveSample& o) const { return *this == o; }

 private:
  mutable engine::Quat rotation_ = engine::math::Identity();
};
