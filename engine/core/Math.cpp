/*
 * Builds rotations, vector and scalar helpers and transform matrices on top of glm, as free
 * functions with no shared state. Angles enter and leave in degrees and are converted to radians
 * around the trigonometry. Lengths too small to divide by yield identity or zero, and ToEuler,
 * Angle, Slerp and TRS normalise their quaternions first so that they inherit this rule.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quat AngleAxis(float degrees, Vec3 axis) {
  float len = glm::length(axis);
  if (len < 1e-12f) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat Euler(Vec3 d) {
  // z first, then x, then y: q = qy * qx * qz.
  Quat qx = glm::angleAxis(d.x * kDeg2Rad, kRight);
  Quat qy = glm::angleAxis(d.y * kDeg2Rad, kUp);
  Quat qz = glm::angleAxis(d.z * kDeg2Rad, kForward);
  return qy * qx * qz;
}

// fmod keeps the sign of its input, so -90 becomes 270 after the first correction. A tiny negative
// such as -1e-9 rounds to exactly 360 when 360 is added, and the second test turns that into 0.
static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 ToEuler(Quat q) {
  q = Normalized(q);
  // Matrix of R = Ry * Rx * Rz; m[col][row] in glm.
  glm::mat3 m = glm::mat3_cast(q);
  float sx = -m[2][1];  // row 1, col 2
  // Rounding can push the sine just past 1, where asin would return NaN. Since asin covers only
  // -90 to 90 degrees, Euler(100, 0, 0) comes back as about (80, 180, 180), the same rotation in
  // other angles.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold z into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return Vec3(Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  float flen = glm::length(forward);
  if (flen < 1e-6f) return Identity();
  Vec3 f = forward / flen;
  Vec3 u = up;
  Vec3 r = glm::cross(u, f);
  if (glm::length(r) < 1e-6f) {
    // Up parallel to forward (or zero): choose the nearest frame with any valid up.
    Vec3 alt = std::fabs(f.y) < 0.999f ? kUp : Vec3(0, 0, f.y > 0 ? -1.0f : 1.0f);
    r = glm::cross(alt, f);
  }
  r = glm::normalize(r);
  u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat Normalized(Quat q) {
  float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (len < 1e-12f) return Identity();
  return Quat(q.w / len, q.x / len, q.y / len, q.z / len);
}

Vec3 Rotate(Quat q, Vec3 v) {
  if (q.w == 0 && q.x == 0 && q.y == 0 && q.z == 0) return v;
  return q * v;
}

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, hence the absolute value. Angles below roughly 0.16 degrees
  // fall under the threshold and are reported as 0.
  float d = std::fabs(glm::dot(Normalized(a), Normalized(b)));
  d = std::min(d, 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  a = Normalized(a);
  b = Normalized(b);
  if (glm::dot(a, b) < 0) b = -b;
  return Normalized(glm::slerp(a, b, t));
}

Vec3 Normalized(Vec3 v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0);
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
bool Approximately(float a, float b) {
  // The tolerance scales with the larger magnitude: about 0.001 near 1000. Against zero it shrinks
  // with the other value, so 0 and 1e-6 are not approximately equal.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}

int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int64_t RoundToInt64(double v) { return static_cast<int64_t>(std::nearbyint(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }

Mat4 TRS(Vec3 p, Quat r, Vec3 s) {
  glm::mat3 rm = glm::mat3_cast(Normalized(r));
  Mat4 m(1.0f);
  // Scaling the rotation's columns applies scale first, then rotation, then translation.
  m[0] = Vec4(rm[0] * s.x, 0);
  m[1] = Vec4(rm[1] * s.y, 0);
  m[2] = Vec4(rm[2] * s.z, 0);
  m[3] = Vec4(p, 1);
  return m;
}

Vec3 MultiplyPoint(const Mat4& m, Vec3 p) { return Vec3(m * Vec4(p, 1)); }
Vec3 MultiplyVector(const Mat4& m, Vec3 v) { return Vec3(m * Vec4(v, 0)); }

}  // namespace engine::math
