#pragma once
// A collision shape on an object. It belongs to the nearest body on its object or up the tree
// ("the attached body"); without one it is static. Switching the component off takes it out of
// the world.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderState;
class World;
}

class Collider : public Component {
 public:
  // Designer fields (a change takes effect at the next step).
  /// A trigger reports overlaps (trigger begin, stay, exit) and pushes nothing.
  bool isTrigger = false;
  /// None: the default material (friction 0.6, no bounce, average combine).
  std::shared_ptr<PhysicsMaterial> material;
  /// Marks the collider's pairs for the contact-modification handlers.
  bool hasModifiableContacts = false;
  /// Shape centre in the object's local frame (m).
  Vec3 center{0};

  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  void OnEnable() override;
  void OnDisable() override;

  /// The body this collider moves with, or none.
  Rigidbody* attachedRigidbody() const;
  /// The nearest point of the collider's surface or volume to `worldPoint` (the point itself
  /// when inside). Triangle meshes answer with their bounding box.
  Vec3 ClosestPoint(Vec3 worldPoint) const;
  /// World bounding box.
  void GetBounds(Vec3& min, Vec3& max) const;

  detail::ColliderState* state() const { return state_; }

 protected:
  friend class detail::World;
  /// The shape's description, compared at every step to notice designer edits.
  virtual uint64_t ShapeKey() const = 0;
  /// Nearest point in the collider's own local frame (scale applied by the caller).
  virtual Vec3 LocalClosestPoint(Vec3 localPoint, Vec3 scale) const = 0;

 private:
  detail::ColliderState* state_ = nullptr;
};

}  // namespace engine
