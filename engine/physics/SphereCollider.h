#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  /// m, before the object's scale (the largest scale axis applies).
  float radius = 0.5f;

 protected:
  uint64_t ShapeKey() const override;
  Vec3 LocalClosestPoint(Vec3 localPoint, Vec3 scale) const override;
};

}  // namespace engine
