/*
 * Works out world position, rotation, scale and matrix from local values when they are asked for.
 * Setters store local values and mark the subtree dirty; getters go through UpdateWorld, which
 * caches its result until the next change. World-space setters first convert to the parent's space
 * and then follow the same path. The rule behind it is that everything below a dirty transform is
 * dirty too, so code that writes a local value must end in MarkDirty.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::parent() const {
  Object* p = object_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::MarkDirty() {
  ++changeCount_;
  if (dirty_) return;  // a dirty transform's subtree is dirty already
  dirty_ = true;
  for (size_t i = 0; i < object_->childCount(); ++i) object_->child(i)->transform().MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  Transform* p = parent();
  if (p) {
    // The parent is refreshed first, so a transform never turns clean under a dirty parent; the
    // early return in MarkDirty relies on that.
    p->UpdateWorld();
    worldRotation_ = math::Normalized(p->worldRotation_ * localRotation_);
    // A per-axis product cannot express skew. With a parent scaled (2,1,1) and a child turned 90°
    // about Z, this reads (2,1,1) although the matrix stretches the child's Y axis.
    worldScale_ = p->worldScale_ * localScale_;
    localToWorld_ = p->localToWorld_ * math::TRS(localPosition_, localRotation_, localScale_);
    worldPosition_ = Vec3(localToWorld_[3]);
  } else {
    worldRotation_ = math::Normalized(localRotation_);
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
    localToWorld_ = math::TRS(localPosition_, localRotation_, localScale_);
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quat r) {
  localRotation_ = math::Normalized(r);
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vec3 p, Quat r) {
  localPosition_ = p;
  localRotation_ = math::Normalized(r);
  MarkDirty();
}

Vec3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

Quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

const Mat4& Transform::localToWorld() const {
  UpdateWorld();
  return localToWorld_;
}

// Inverted anew on each call, so keep the result when converting many points. A zero scale on any
// axis up the chain leaves no inverse.
Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::InverseTransformPoint(Vec3 p) const { return math::MultiplyPoint(worldToLocal(), p); }
Vec3 Transform::InverseTransformVector(Vec3 v) const { return math::MultiplyVector(worldToLocal(), v); }

void Transform::SetPosition(Vec3 p) {
  Transform* par = parent();
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat r) {
  Transform* par = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left: under a parent
  // at 90° about Z, asking for 120° stores 30°.
  SetLocalRotation(par ? glm::inverse(par->rotation()) * math::Normalized(r) : r);
}

// Writes both fields directly so that the subtree is marked only once.
void Transform::SetPositionAndRotation(Vec3 p, Quat r) {
  Transform* par = parent();
  if (par) {
    localPosition_ = par->InverseTransformPoint(p);
    localRotation_ = math::Normalized(glm::inverse(par->rotation()) * math::Normalized(r));
  } else {
    localPosition_ = p;
    localRotation_ = math::Normalized(r);
  }
  MarkDirty();
}

void Transform::Rotate(Vec3 eulerDegrees, bool world) {
  Quat q = math::Euler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (world) SetRotation(q * rotation());
  else SetLocalRotation(localRotation_ * q);
}

void Transform::Rotate(Vec3 axis, float degrees, bool world) {
  if (world) SetRotation(math::AngleAxis(degrees, axis) * rotation());
  else SetLocalRotation(localRotation_ * math::AngleAxis(degrees, axis));
}

void Transform::Translate(Vec3 delta, bool world) {
  if (world) SetPosition(position() + delta);
  else SetPosition(position() + TransformDirection(delta));
}

}  // namespace engine
