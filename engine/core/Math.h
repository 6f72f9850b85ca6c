#pragma once
// Game math: left-handed world, y up, x right, z forward; Euler angles in degrees applied
// z first, then x, then y. All game math is 32-bit float.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Vec3i = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1.17549435e-38f;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

inline Quat Identity() { return Quat(1, 0, 0, 0); }

/// Rotation of `degrees` about `axis` (the axis need not be normalised; a zero axis gives identity).
Quat AngleAxis(float degrees, Vec3 axis);
/// Euler angles in degrees, applied z, then x, then y.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
/// The Euler angles (degrees, each in [0, 360)) that `Euler` maps back to `q`.
Vec3 ToEuler(Quat q);
/// Rotation whose +z looks along `forward` and whose +y is as close to `up` as possible.
/// A zero forward gives identity; an up parallel to forward picks the nearest valid frame.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
/// Rotates `v` by `q`; a zero quaternion acts as identity.
Vec3 Rotate(Quat q, Vec3 v);
/// Normalised quaternion; a zero one becomes identity.
Quat Normalized(Quat q);
/// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);
/// Spherical interpolation along the shortest route, t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);

/// Normalised vector; one shorter than 1e-5 becomes zero.
Vec3 Normalized(Vec3 v);
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(float a, float b);

/// Round half to even (banker's rounding), as money and counts are rounded.
int RoundToInt(float v);
int64_t RoundToInt64(double v);
int CeilToInt(float v);
int FloorToInt(float v);

/// Translation, rotation, scale.
Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
Vec3 MultiplyPoint(const Mat4& m, Vec3 p);
Vec3 MultiplyVector(const Mat4& m, Vec3 v);

}  // namespace math
}  // namespace engine
