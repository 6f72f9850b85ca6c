/*
 * Registers colliders with the physics world while they are enabled and answers geometry queries
 * for them. `ClosestPoint` moves a world point into the collider's unrotated frame, lets the
 * concrete shape clamp it there and rotates the result back, while `GetBounds` asks the built
 * shape. Each shape also hashes its own fields into a key, which makes edits to them noticeable.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/World.h"

namespace engine {

using detail::FromBt;
using detail::World;

namespace {
uint64_t MixBits(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull; }
uint64_t Mix(uint64_t h, float f) {
  uint32_t bits;
  // Hashes the exact bit pattern, so even the smallest edit counts, and 0.0 differs from -0.0.
  std::memcpy(&bits, &f, sizeof bits);
  return MixBits(h, static_cast<uint64_t>(bits));
}
uint64_t Mix(uint64_t h, Vec3 v) { return Mix(Mix(Mix(h, v.x), v.y), v.z); }
constexpr uint64_t kSeed = 0xCBF29CE484222325ull;
}  // namespace

Collider::Collider() = default;

// Leaves `state_` null in the copy, since that record describes the source collider; the copy is
// registered by its own `OnEnable`.
Collider::Collider(const Collider& o)
    : Component(o), isTrigger(o.isTrigger), material(o.material), hasModifiableContacts(o.hasModifiableContacts), center(o.center) {}

Collider::~Collider() {
  if (state_)
    if (World* w = World::Current()) w->RemoveCollider(*this);
}

void Collider::OnEnable() { World::Get().AddCollider(*this); }
void Collider::OnDisable() {
  if (World* w = World::Current()) w->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (state_ && state_->body) return state_->body->owner;
  // A collider standing in the world on its own is static: the world found no body for it. The
  // walk up the tree (a dynamic cast per component) is left for colliders not in the world yet;
  // contact reports ask this for every pair in every step.
  if (state_ && state_->inWorld && !state_->trigger) return nullptr;
  return object().GetComponentInParent<Rigidbody>();
}

Vec3 Collider::ClosestPoint(Vec3 worldPoint) const {
  const Transform& t = transform();
  Vec3 scale = glm::abs(t.lossyScale());
  Quat rot = t.rotation();
  // The centre uses the signed scale, so mirroring the object flips its offset, while the shapes
  // get the absolute scale to keep extents positive.
  Vec3 origin = t.position() + rot * (center * t.lossyScale());
  Vec3 local = glm::inverse(rot) * (worldPoint - origin);
  return origin + rot * LocalClosestPoint(local, scale);
}

void Collider::GetBounds(Vec3& min, Vec3& max) const {
  // Without a built shape both corners stay at the object's position, a box of zero size.
  min = max = transform().position();
  if (!state_ || !state_->shape) return;
  const Transform& t = transform();
  Vec3 origin = t.position() + t.rotation() * (center * t.lossyScale());
  btTransform bt(detail::ToBt(t.rotation()), detail::ToBt(origin));
  btVector3 lo, hi;
  state_->shape->getAabb(bt, lo, hi);
  min = FromBt(lo);
  max = FromBt(hi);
}

uint64_t BoxCollider::ShapeKey() const { return Mix(MixBits(kSeed, 1), size); }
Vec3 BoxCollider::LocalClosestPoint(Vec3 p, Vec3 scale) const {
  Vec3 h = glm::abs(size) * scale * 0.5f;
  return glm::clamp(p, -h, h);
}

uint64_t SphereCollider::ShapeKey() const { return Mix(MixBits(kSeed, 2), radius); }
Vec3 SphereCollider::LocalClosestPoint(Vec3 p, Vec3 scale) const {
  float r = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
  float d = glm::length(p);
  // The inside case also covers `d` of 0, which would otherwise be a divisor.
  return d <= r ? p : p * (r / d);
}

uint64_t CapsuleCollider::ShapeKey() const {
  return MixBits(Mix(Mix(MixBits(kSeed, 3), radius), height), static_cast<uint64_t>(direction));
}
Vec3 CapsuleCollider::LocalClosestPoint(Vec3 p, Vec3 scale) const {
  int d = std::clamp(direction, 0, 2);
  float r = std::abs(radius) * std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
  // Half the length of the straight part, held at 0 when the caps take up the whole height. With
  // radius 0.5, height 2, direction 1 and scale (1, 2, 1), `r` is 0.5 and `half` 1.5; the point
  // (2, 3, 0) has axis point (0, 1.5, 0), lies 2.5 from it and gives (0.4, 1.8, 0).
  float half = std::max(0.0f, std::abs(height) * scale[d] * 0.5f - r);
  Vec3 axisPoint(0);
  axisPoint[d] = std::clamp(p[d], -half, half);
  Vec3 off = p - axisPoint;
  float len = glm::length(off);
  return len <= r ? p : axisPoint + off * (r / len);
}

uint64_t MeshCollider::ShapeKey() const {
  // The mesh enters by address, not content, so vertices changed in place alter the key only if
  // `revision_` changes too.
  return MixBits(MixBits(MixBits(MixBits(kSeed, 4), static_cast<uint64_t>(reinterpret_cast<uintptr_t>(mesh.get()))), revision_),
                 static_cast<uint64_t>(convex));
}
Vec3 MeshCollider::LocalClosestPoint(Vec3 p, Vec3 scale) const {
  if (!mesh || mesh->vertices.empty()) return Vec3(0);
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (Vec3 v : mesh->vertices) {
    lo = glm::min(lo, v * scale);
    hi = glm::max(hi, v * scale);
  }
  return glm::clamp(p, lo, hi);
}

}  // namespace engine
