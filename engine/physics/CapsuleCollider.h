#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  /// Total height, caps included (m).
  float height = 2.0f;
  /// Axis of the capsule: 0 x, 1 y, 2 z.
  int direction = 1;

 protected:
  uint64_t ShapeKey() const override;
  Vec3 LocalClosestPoint(Vec3 localPoint, Vec3 scale) const override;
};

}  // namespace engine
