/*
 * Static front for the current physics world: settings and stepping are passed on, while the two
 * queries are carried out here. A query checks its input, flushes pending changes so that it sees
 * current poses, then runs a Bullet test with a callback that filters by layer and trigger. What
 * Bullet reports is resolved back to the engine's collider before it reaches the caller.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World.h"

namespace engine {

namespace detail {
Event<std::vector<ContactPair>&>& ContactModifyEvent();
}

using detail::FromBt;
using detail::Proxy;
using detail::ToBt;
using detail::World;

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Rays this long stand for "unlimited": far beyond any track, short enough for float maths.
constexpr float kUnlimitedRay = 1e5f;

// Filter shared by both queries, run on each broadphase candidate before the exact shape test.
// Objects without a `Proxy` are passed over.
bool Accepts(const btBroadphaseProxy* p, uint32_t mask, QueryTriggers triggers) {
  auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
  auto* proxy = static_cast<const Proxy*>(o->getUserPointer());
  if (!proxy) return false;
  // Bit n of the mask stands for layer n, so mask 8 accepts layer 3 only. The `& 31` keeps the
  // shift within the mask's 32 bits.
  if (!((mask >> (proxy->layer & 31)) & 1u)) return false;
  return !proxy->trigger || triggers == QueryTriggers::Collide;
}
}  // namespace

Vec3 Physics::gravity() { return World::Get().gravity(); }
void Physics::SetGravity(Vec3 g) { World::Get().SetGravity(g); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World::Get().SetIgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  // Keeps the lookup inside 32 layers; a layer out of range reads as not ignored.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return World::Get().IgnoresLayers(a, b);
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                           QueryTriggers triggers) {
  // Infinity is a valid length, being the default, so only NaN is refused for it.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
    Log::Error("Physics.Raycast with a non-finite origin, direction or length; no hit");
    return std::nullopt;
  }
  float len = glm::length(direction);
  if (len < 1e-12f || !(maxDistance > 0)) return std::nullopt;
  Vec3 dir = direction / len;
  // Turns an infinite length into a finite one, since the end point and the hit distance are both
  // computed from it.
  float dist = std::min(maxDistance, kUnlimitedRay);
  World& w = World::Get();
  w.Flush();

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
    uint32_t mask = Layers::kAll;
    QueryTriggers triggers = QueryTriggers::Ignore;
    int shapeIndex = -1;
    bool needsCollision(btBroadphaseProxy* p) const override { return Accepts(p, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      // Bullet reports a hit only when it is nearer than the last, so overwriting leaves the index
      // of the closest one. The same field holds a triangle index for a mesh and a child index for
      // a compound shape.
      shapeIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
  };
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
  Callback cb(from, to);
  cb.mask = layerMask;
  cb.triggers = triggers;
  w.dynamics().rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  detail::ColliderState* c = w.Resolve(cb.m_collisionObject, cb.shapeIndex);
  if (!c) return std::nullopt;
  RaycastHit hit;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = math::Normalized(FromBt(cb.m_hitNormalWorld));
  // The fraction runs from 0 to 1 along the ray: 0.25 of a 40 m ray is 10 m.
  hit.distance = cb.m_closestHitFraction * dist;
  hit.collider = c->owner;
  hit.rigidbody = c->body ? c->body->owner : nullptr;
  // For other shapes the index may be a compound's child, which is no face, so it is hidden.
  hit.faceIndex = c->triangleMesh ? cb.shapeIndex : -1;
  return hit;
}

int Physics::OverlapSphere(Vec3 centre, float radius, std::span<Collider*> out, uint32_t layerMask, QueryTriggers triggers) {
  if (!Finite(centre) || !std::isfinite(radius)) {
    Log::Error("Physics.OverlapSphere with a non-finite centre or radius; nothing found");
    return 0;
  }
  if (radius < 0 || out.empty()) return 0;
  World& w = World::Get();
  w.Flush();
  // A radius of 0 becomes 0.1 mm, which makes the call a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  // The probe is never added to the world; it lives on the stack for this call, and the callback
  // knows it by address.
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));

  struct Callback : btCollisionWorld::ContactResultCallback {
    World* world = nullptr;
    const btCollisionObject* probe = nullptr;
    std::span<Collider*> out;
    int count = 0;
    uint32_t mask = Layers::kAll;
    QueryTriggers triggers = QueryTriggers::Ignore;
    bool needsCollision(btBroadphaseProxy* p) const override { return Accepts(p, mask, triggers); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int ia,
                             const btCollisionObjectWrapper* b, int, int ib) override {
      // Bullet also reports points that are near but still apart; a positive distance is no touch.
      if (cp.getDistance() > 0) return 0;
      bool aIsProbe = a->getCollisionObject() == probe;
      detail::ColliderState* c = aIsProbe ? world->Resolve(b->getCollisionObject(), ib) : world->Resolve(a->getCollisionObject(), ia);
      // Once `out` is full further colliders are dropped, so a result equal to its size may mean
      // there were more.
      if (!c || count >= static_cast<int>(out.size())) return 0;
      // One collider can give several contact points but must be listed once.
      for (int i = 0; i < count; ++i)
        if (out[static_cast<size_t>(i)] == c->owner) return 0;
      out[static_cast<size_t>(count++)] = c->owner;
      return 0;
    }
  };
  Callback cb;
  cb.world = &w;
  cb.probe = &probe;
  cb.out = out;
  cb.mask = layerMask;
  cb.triggers = triggers;
  w.dynamics().contactTest(&probe, cb);
  return cb.count;
}

Event<std::vector<ContactPair>&>& Physics::contactModifyEvent() { return detail::ContactModifyEvent(); }

void Physics::Simulate() { World::Get().Step(Time::fixedDeltaTime()); }

void Physics::Interpolate() {
  if (World* w = World::Current()) w->Interpolate();
}

void Physics::SyncTransforms() { World::Get().Flush(); }

void Physics::Reset() {
  // Handlers of the contact event go too, so they have to be added again after a reset.
  World::Shutdown();
  detail::ContactModifyEvent().Clear();
}

}  // namespace engine
