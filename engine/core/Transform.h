#pragma once
// Position, rotation and scale of an object, local to its parent, with the world values
// derived and cached. Parent × child composes; the tree itself lives on Object.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : object_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return *object_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(math::Euler(degrees)); }
  void SetLocalPositionAndRotation(Vec3 p, Quat r);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
  /// Scale in world space, ignoring skew (the product of the scales up the tree).
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat r);
  void SetEulerAngles(Vec3 degrees) { SetRotation(math::Euler(degrees)); }
  void SetPositionAndRotation(Vec3 p, Quat r);

  Vec3 right() const { return rotation() * math::kRight; }
  Vec3 up() const { return rotation() * math::kUp; }
  Vec3 forward() const { return rotation() * math::kForward; }

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const;

  Vec3 TransformPoint(Vec3 p) const { return math::MultiplyPoint(localToWorld(), p); }
  Vec3 InverseTransformPoint(Vec3 p) const;
  /// Rotation only.
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }
  /// Rotation and scale.
  Vec3 TransformVector(Vec3 v) const { return math::MultiplyVector(localToWorld(), v); }
  Vec3 InverseTransformVector(Vec3 v) const;

  /// Rotates by Euler angles about the local axes (or the world axes when `world`).
  void Rotate(Vec3 eulerDegrees, bool world = false);
  void Rotate(Vec3 axis, float degrees, bool world = false);
  void Translate(Vec3 delta, bool world = true);

  /// Counts every change to any transform in the process; physics compares it to know when
  /// code may have moved something.
  static uint64_t GlobalChangeCount() { return changeCount_; }

 private:
  friend class Object;
  void MarkDirty();
  void UpdateWorld() const;

  Object* object_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};

  mutable bool dirty_ = true;
  mutable Vec3 worldPosition_{0};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1};
  mutable Mat4 localToWorld_{1.0f};

  static inline uint64_t changeCount_ = 0;
};

}  // namespace engine
