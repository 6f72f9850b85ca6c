/*
 * Blends curve samples and turns a sample's tangent, up vector and roll into an orientation that
 * can carry mesh vertices. GetBent calls Rotation, which fills the cache from the public fields on
 * first use, so those fields must be final before either is called. Lerp builds a new sample,
 * whose cache starts empty.
 */
#include "game/levels/track/CurveSample.h"

#include <glm/gtx/norm.hpp>

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

namespace {
constexpr float kNearSq = 9.99999944e-11f;
}

CurveSample::CurveSample(Vec3 location_, Vec3 tangent_, Vec3 up_, Vec2 scale_, float roll_, float distanceInCurve_,
                         float timeInCurve_, const CubicBezierCurve* curve_)
    : location(location_),
      tangent(tangent_),
      up(up_),
      scale(scale_),
      roll(roll_),
      distanceInCurve(distanceInCurve_),
      timeInCurve(timeInCurve_),
      curve(curve_) {}

Quat CurveSample::Rotation() const {
  // The cache starts at identity; an identity-like value means "not computed yet".
  if (glm::dot(rotation_, math::Identity()) > 0.999999f) {
    Vec3 rolledUp = math::AngleAxis(roll, math::kForward) * up;
    // With tangent (0, 0, 1), up (0, 1, 0) and no roll, the binormal is (1, 0, 0) and the second
    // cross product returns (0, 1, 0): an up vector made perpendicular to the tangent.
    Vec3 binormal = math::Normalized(glm::cross(rolledUp, tangent));
    rotation_ = math::LookRotation(tangent, glm::cross(tangent, binormal));
  }
  return rotation_;
}

MeshVertex CurveSample::GetBent(const MeshVertex& vertex) const {
  MeshVertex res(Vec3(0, vertex.position.y * scale.y, vertex.position.z * scale.x), vertex.normal, vertex.uv);
  Quat q = math::AngleAxis(roll, math::kRight);
  res.position = q * res.position;
  res.normal = q * res.normal;
  res.position.x = 0;
  // The turn of -90 degrees lays the mesh's x axis along the frame's forward axis, so its
  // cross-section ends up facing along the tangent.
  Quat r = Rotation() * math::AngleAxis(-90, math::kUp);
  res.position = r * res.position + location;
  res.normal = r * res.normal;
  return res;
}

CurveSample CurveSample::Lerp(const CurveSample& a, const CurveSample& b, float t) {
  t = math::Clamp01(t);
  return CurveSample(math::Lerp(a.location, b.location, t), math::Normalized(math::Lerp(a.tangent, b.tangent, t)),
                     math::Lerp(a.up, b.up, t), a.scale + (b.scale - a.scale) * t, math::Lerp(a.roll, b.roll, t),
                     math::Lerp(a.distanceInCurve, b.distanceInCurve, t), math::Lerp(a.timeInCurve, b.timeInCurve, t),
                     a.curve);
}

bool CurveSample::operator==(const CurveSample& o) const {
  return glm::length2(location - o.location) < kNearSq && glm::length2(tangent - o.tangent) < kNearSq &&
         glm::length2(up - o.up) < kNearSq && glm::length2(scale - o.scale) < kNearSq && roll == o.roll &&
         distanceInCurve == o.distanceInCurve && timeInCurve == o.timeInCurve;
}
