#pragma once
// A constraint between the body on this object (the holder) and `connectedBody` (none: the
// world). The joint is made at the next physics step after it is enabled or its connection
// changes, locking the poses the two bodies have then; the connected anchor is placed
// automatically at the holder's anchor. Break force and torque are tested by us after each
// simulation step against the joint's force and torque of that step (N, N·m): over either
// limit, or a break force of 0 or less, breaks the joint at the end of that step. A broken
// joint leaves the world, its holder's components get `OnJointBreak(force)`, and the joint
// component is destroyed at the end of the frame.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;
namespace detail {
struct JointState;
class World;
}

class Joint : public Component {
 public:
  static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

  // Designer fields.
  Ref<Rigidbody> connectedBody;
  /// Holder-local point the joint acts at (m).
  Vec3 anchor{0};
  /// Holder-local primary axis (the hinge axis).
  Vec3 axis{1, 0, 0};
  /// N; infinity (the default) never breaks.
  float breakForce = kUnbreakable;
  /// N·m; infinity (the default) never breaks.
  float breakTorque = kUnbreakable;
  /// Whether the two bodies still collide with each other.
  bool enableCollision = false;

  Joint();
  Joint(const Joint& other);
  ~Joint() override;

  void OnEnable() override;
  void OnDisable() override;

  /// Force (N) the joint applied to the holder in the last step.
  Vec3 currentForce() const;
  /// Torque (N·m) the joint applied to the holder in the last step.
  Vec3 currentTorque() const;
  /// The connected anchor in the connected body's local frame (world frame with no body),
  /// as placed when the joint was made.
  Vec3 connectedAnchor() const;
  /// True once the joint is in the world.
  bool isConnected() const;
  bool isBroken() const;

  detail::JointState* state() const { return state_; }

 protected:
  friend class detail::World;
  enum class Kind { Fixed, Hinge, Configurable };
  virtual Kind kind() const = 0;

 private:
  detail::JointState* state_ = nullptr;
};

}  // namespace engine
