#pragma once
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

/// A triangle mesh on static and kinematic bodies; on a dynamic body its convex hull (Bullet
/// cannot simulate a moving concave mesh). A mesh with no triangles, an index out of range or
/// a non-finite vertex is refused with one log line and the collider takes no part.
class MeshCollider : public Collider {
 public:
  std::shared_ptr<const CollisionMesh> mesh;
  /// Use the convex hull even on static and kinematic bodies.
  bool convex = false;

  /// Call after changing the mesh's contents in place (a new pointer is noticed by itself).
  void MeshChanged() { ++revision_; }

 protected:
  uint64_t ShapeKey() const override;
  Vec3 LocalClosestPoint(Vec3 localPoint, Vec3 scale) const override;

 private:
  uint64_t revision_ = 0;
};

}  // namespace engine
