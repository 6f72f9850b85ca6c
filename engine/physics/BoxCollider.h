#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  /// Full edge lengths in the object's local frame (m), before the object's scale.
  Vec3 size{1};

 protected:
  uint64_t ShapeKey() const override;
  Vec3 LocalClosestPoint(Vec3 localPoint, Vec3 scale) const override;
};

}  // namespace engine
