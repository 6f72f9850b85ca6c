#pragma once
// Axis-aligned box by centre and half size, the bounds of meshes and renderers.
#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};

  static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  void Encapsulate(Vec3 p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  bool Contains(Vec3 p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& b) const {
    Vec3 d = glm::abs(b.center - center), s = extents + b.extents;
    return d.x <= s.x && d.y <= s.y && d.z <= s.z;
  }
  /// The world box around this local box carried by `m` (rotation and scale included).
  Bounds Transformed(const Mat4& m) const {
    Vec3 c = Vec3(m * Vec4(center, 1));
    Vec3 e = glm::abs(Vec3(m[0])) * extents.x + glm::abs(Vec3(m[1])) * extents.y + glm::abs(Vec3(m[2])) * extents.z;
    return {c, e};
  }
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
