/*
 * Reads and edits one touching pair through the data the physics step lends it. Geometry comes
 * straight from the Bullet manifold, with sides exchanged when `swapped` is set, so callers see
 * one orientation. The setters leave the manifold alone: each stores a value and raises a flag
 * beside it.
 */
#include "engine/physics/ContactPair.h"

#include "engine/physics/detail/World.h"

namespace engine {

using detail::FromBt;

uint64_t ContactPair::bodyInstanceId() const { return d_->body; }
uint64_t ContactPair::otherBodyInstanceId() const { return d_->otherBody; }
uint64_t ContactPair::colliderInstanceId() const { return d_->collider; }
uint64_t ContactPair::otherColliderInstanceId() const { return d_->otherCollider; }
int ContactPair::contactCount() const { return d_->manifold->getNumContacts(); }

// Guards every indexed call: a bad index reads as a neutral value and is ignored by the setters.
static bool InRange(const detail::ModifyPairData* d, int i) { return i >= 0 && i < d->manifold->getNumContacts(); }

Vec3 ContactPair::GetPoint(int i) const {
  if (!InRange(d_, i)) return Vec3(0);
  const btManifoldPoint& p = d_->manifold->getContactPoint(i);
  // Unswapped, the other collider is Bullet's side B; swapped, it is A.
  return FromBt(d_->swapped ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
}

Vec3 ContactPair::GetNormal(int i) const {
  if (!InRange(d_, i)) return Vec3(0, 1, 0);
  const btManifoldPoint& p = d_->manifold->getContactPoint(i);
  // Bullet's normal points from its body 1 toward body 0.
  return FromBt(d_->swapped ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
}

float ContactPair::GetSeparation(int i) const {
  return InRange(d_, i) ? d_->manifold->getContactPoint(i).getDistance() : 0.0f;
}

int ContactPair::GetFaceIndex(int i) const {
  if (!InRange(d_, i) || !d_->otherIsMesh) return -1;
  const btManifoldPoint& p = d_->manifold->getContactPoint(i);
  // Must pick the same side as `GetPoint`, or the triangle would belong to the first body's shape.
  return d_->swapped ? p.m_index0 : p.m_index1;
}

float ContactPair::GetDynamicFriction(int i) const { return InRange(d_, i) ? d_->friction[i] : 0.0f; }

void ContactPair::SetDynamicFriction(int i, float friction) {
  if (!InRange(d_, i) || !std::isfinite(friction)) return;
  d_->friction[i] = friction;
  d_->frictionSet[i] = true;
}

void ContactPair::SetMaxImpulse(int i, float impulse) {
  // Infinity passes, unlike for friction, and reads back just as an uncapped contact does.
  if (!InRange(d_, i) || std::isnan(impulse)) return;
  d_->cap[i] = impulse;
  d_->capSet[i] = true;
}

float ContactPair::GetMaxImpulse(int i) const {
  if (!InRange(d_, i) || !d_->capSet[i]) return std::numeric_limits<float>::infinity();
  return d_->cap[i];
}

}  // namespace engine
