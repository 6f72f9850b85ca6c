/*
 * Ties a joint component to its constraint in the physics world: enabling adds it, disabling or
 * destroying removes it. The readers go through `state_` and fall back to zero or false while
 * there is no constraint.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Object.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World.h"

namespace engine {

using detail::FromBt;
using detail::World;

Joint::Joint() = default;

// `state_` is left out, so a copy starts null and never shares the original's constraint.
Joint::Joint(const Joint& o)
    : Component(o),
      connectedBody(o.connectedBody),
      anchor(o.anchor),
      axis(o.axis),
      breakForce(o.breakForce),
      breakTorque(o.breakTorque),
      enableCollision(o.enableCollision) {}

Joint::~Joint() {
  if (state_)
    if (World* w = World::Current()) w->RemoveJoint(*this);
}

void Joint::OnEnable() { World::Get().AddJoint(*this); }
void Joint::OnDisable() {
  if (World* w = World::Current()) w->RemoveJoint(*this);
}

Vec3 Joint::currentForce() const { return state_ && state_->c ? state_->force : Vec3(0); }
Vec3 Joint::currentTorque() const { return state_ && state_->c ? state_->torque : Vec3(0); }
Vec3 Joint::connectedAnchor() const { return state_ ? state_->connectedAnchor : Vec3(0); }
bool Joint::isConnected() const { return state_ && state_->c; }
bool Joint::isBroken() const { return state_ && state_->broken; }

float HingeJoint::angle() const {
  detail::JointState* s = state();
  if (!s || !s->c) return 0;
  // `getAngle` returns a value cached by this call, so the order matters.
  s->c->calculateTransforms();
  return s->c->getAngle(0) * math::kRad2Deg;
}

float HingeJoint::velocity() const {
  detail::JointState* s = state();
  if (!s || !s->c) return 0;
  btVector3 axisW = s->c->getCalculatedTransformA().getBasis().getColumn(0);
  btVector3 wa = s->a ? s->a->rb->getAngularVelocity() : btVector3(0, 0, 0);
  btVector3 wb = s->b ? s->b->rb->getAngularVelocity() : btVector3(0, 0, 0);
  // A side without a body counts as still: 2 rad/s against 0.5 along the axis gives 1.5, about 86
  // deg/s.
  return (wa - wb).dot(axisW) * math::kRad2Deg;
}

}  // namespace engine
