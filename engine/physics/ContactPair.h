#pragma once
// One touching pair handed to the contact-modification handlers inside the physics step,
// after the narrow phase and before the solver. The pair always reads in the same
// orientation whatever the back end's internal order: the dynamic body first and the static
// or kinematic collider as the other; between two dynamic bodies the lower instance id first.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

namespace detail {
struct ModifyPairData;
}

class ContactPair {
 public:
  explicit ContactPair(detail::ModifyPairData* data) : d_(data) {}

  /// Instance id of the first body (never 0: the first side is always dynamic).
  uint64_t bodyInstanceId() const;
  /// Instance id of the other side's body; 0 for a static collider.
  uint64_t otherBodyInstanceId() const;
  uint64_t colliderInstanceId() const;
  uint64_t otherColliderInstanceId() const;

  int contactCount() const;
  /// World position of contact `i`, on the other collider's surface.
  Vec3 GetPoint(int i) const;
  /// Unit normal of contact `i`, pointing from the other collider toward the first body.
  Vec3 GetNormal(int i) const;
  float GetSeparation(int i) const;
  /// Index of the triangle touched on the other collider's mesh, in the mesh's own triangle
  /// order (index-list position / 3); -1 when the other collider is not a triangle mesh.
  int GetFaceIndex(int i) const;
  float GetDynamicFriction(int i) const;
  void SetDynamicFriction(int i, float friction);
  /// Caps the normal impulse of contact `i` (N·s per step). A cap of 0 leaves the contact out
  /// of the solve (nothing holds the body up) while it still reaches the notifications.
  void SetMaxImpulse(int i, float impulse);
  float GetMaxImpulse(int i) const;

 private:
  detail::ModifyPairData* d_;
};

}  // namespace engine
