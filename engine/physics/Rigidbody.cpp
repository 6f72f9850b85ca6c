#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/World.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;
using detail::World;

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

bool Refuse(const Rigidbody& rb, const char* call, Vec3 v) {
  if (Finite(v)) return false;
  Log::Error(detail::Lifecycle::Describe(rb) + ": " + call + Format(" with a non-finite value ({0}, {1}, {2}); ignored", v.x, v.y, v.z));
  return true;
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      interpolation(o.interpolation),
      centerOfMass(o.centerOfMass),
      constraints(o.constraints) {}

Rigidbody::~Rigidbody() {
  if (state_)
    if (World* w = World::Current()) w->RemoveBody(*this);
}

void Rigidbody::OnEnable() { World::Get().AddBody(*this); }
void Rigidbody::OnDisable() {
  if (World* w = World::Current()) w->RemoveBody(*this);
}

Vec3 Rigidbody::velocity() const { return state_ ? FromBt(state_->rb->getLinearVelocity()) : Vec3(0); }
void Rigidbody::SetVelocity(Vec3 v) {
  if (Refuse(*this, "SetVelocity", v) || !state_) return;
  // A frozen axis keeps no speed along it, whoever sets it.
  state_->rb->setLinearVelocity(ToBt(v) * state_->rb->getLinearFactor());
  state_->rb->activate(true);
}
Vec3 Rigidbody::angularVelocity() const { return state_ ? FromBt(state_->rb->getAngularVelocity()) : Vec3(0); }
void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (Refuse(*this, "SetAngularVelocity", w) || !state_) return;
  state_->rb->setAngularVelocity(ToBt(w) * state_->rb->getAngularFactor());
  state_->rb->activate(true);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (!state_) return transform().TransformPoint(centerOfMass);
  return FromBt(state_->rb->getCenterOfMassPosition());
}

Vec3 Rigidbody::position() const {
  if (!state_ || !state_->inWorld) return transform().position();
  Vec3 p;
  Quat q;
  World::Get().PoseFromBody(*state_, p, q);
  return p;
}

Quat Rigidbody::rotation() const {
  if (!state_ || !state_->inWorld) return transform().rotation();
  Vec3 p;
  Quat q;
  World::Get().PoseFromBody(*state_, p, q);
  return q;
}

// A body enabled this frame gets its shape and mass at the next step; forces before that
// need them now.
static btRigidBody* Ready(detail::BodyState* s) {
  if (!s) return nullptr;
  if (!s->inWorld || s->shapeDirty) World::Get().Flush();
  return s->inWorld && !s->appliedKinematic ? s->rb.get() : nullptr;
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  if (Refuse(*this, "AddForce", f)) return;
  btRigidBody* rb = Ready(state_);
  if (!rb) return;
  float m = state_->appliedMass;
  switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(ToBt(f)); break;
    case ForceMode::Acceleration: rb->applyCentralForce(ToBt(f * m)); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(ToBt(f)); break;
    case ForceMode::VelocityChange: rb->setLinearVelocity((rb->getLinearVelocity() + ToBt(f)) * rb->getLinearFactor()); break;
  }
  rb->activate(true);
}

void Rigidbody::AddRelativeForce(Vec3 f, ForceMode mode) { AddForce(transform().TransformDirection(f), mode); }

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
  if (Refuse(*this, "AddTorque", t)) return;
  btRigidBody* rb = Ready(state_);
  if (!rb) return;
  // Mass-independent modes go through the inertia tensor.
  btVector3 bt = ToBt(t);
  const btMatrix3x3& invI = rb->getInvInertiaTensorWorld();
  switch (mode) {
    case ForceMode::Force: rb->applyTorque(bt); break;
    case ForceMode::Acceleration: bt = bt * Time::fixedDeltaTime(); break;
    case ForceMode::Impulse: bt = invI * bt; break;
    case ForceMode::VelocityChange: break;
  }
  if (mode != ForceMode::Force) rb->setAngularVelocity((rb->getAngularVelocity() + bt) * rb->getAngularFactor());
  rb->activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
  if (Refuse(*this, "AddForceAtPosition", f) || Refuse(*this, "AddForceAtPosition", p)) return;
  btRigidBody* rb = Ready(state_);
  if (!rb) return;
  btVector3 rel = ToBt(p) - rb->getCenterOfMassPosition();
  float m = state_->appliedMass;
  switch (mode) {
    case ForceMode::Force: rb->applyForce(ToBt(f), rel); break;
    case ForceMode::Acceleration: rb->applyForce(ToBt(f * m), rel); break;
    case ForceMode::Impulse: rb->applyImpulse(ToBt(f), rel); break;
    case ForceMode::VelocityChange: rb->applyImpulse(ToBt(f * m), rel); break;
  }
  rb->activate(true);
}

void Rigidbody::AddExplosionForce(float strength, Vec3 centre, float radius, float upwards, ForceMode mode) {
  if (!std::isfinite(strength) || !std::isfinite(radius) || !std::isfinite(upwards) || !Finite(centre)) {
    Log::Error(detail::Lifecycle::Describe(*this) + ": AddExplosionForce with a non-finite value; ignored");
    return;
  }
  if (!(radius > 0) || !Ready(state_)) return;
  // The nearest point of the body's colliders; the centre of mass for a body without one.
  Vec3 p = worldCenterOfMass();
  float best = glm::length(p - centre);
  bool any = false;
  for (detail::ColliderState* c : state_->colliders) {
    Vec3 q = c->owner->ClosestPoint(centre);
    float d = glm::length(q - centre);
    if (!any || d < best) p = q, best = d, any = true;
  }
  if (best > radius) return;
  Vec3 dir = p - (centre - upwards * math::kUp);
  float len = glm::length(dir);
  dir = len > 1e-6f ? dir / len : math::kUp;
  AddForceAtPosition(dir * (strength * (1.0f - best / radius)), p, mode);
}

void Rigidbody::MovePosition(Vec3 p) {
  if (Refuse(*this, "MovePosition", p) || !state_) return;
  state_->hasMovePos = true;
  state_->movePos = p;
}

void Rigidbody::MoveRotation(Quat q) {
  if (!Finite(q)) {
    Log::Error(detail::Lifecycle::Describe(*this) + ": MoveRotation with a non-finite rotation; ignored");
    return;
  }
  if (!state_) return;
  state_->hasMoveRot = true;
  state_->moveRot = math::Normalized(q);
}

bool Rigidbody::IsSleeping() const { return state_ && state_->inWorld && !state_->appliedKinematic && !state_->rb->isActive(); }
void Rigidbody::WakeUp() {
  if (state_) state_->rb->activate(true);
}

const std::vector<Joint*>& Rigidbody::joints() const {
  static const std::vector<Joint*> none;
  return state_ ? state_->joints : none;
}

}  // namespace engine
