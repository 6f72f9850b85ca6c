#include "engine/physics/detail/World.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::detail {

namespace {

std::unique_ptr<World>& Instance() {
  static std::unique_ptr<World> w;
  return w;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

const PhysicsMaterial& DefaultMaterial() {
  static const PhysicsMaterial m;
  return m;
}

// Contact conversion is where the modification hook sits: after the narrow phase has filled
// the manifolds and before the solver reads them.
class ModifyingSolver : public btSequentialImpulseConstraintSolver {
 public:
  explicit ModifyingSolver(World* w) : world_(w) {}

 protected:
  void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override {
    world_->BeforeConvert(manifolds, count);
    btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
    capped_ = false;
    world_->AfterConvert(m_tmpSolverContactConstraintPool);
    for (int i = 0; i < m_tmpSolverContactConstraintPool.size() && !capped_; ++i)
      capped_ = m_tmpSolverContactConstraintPool[i].m_upperLimit < btScalar(1e9);
  }

  btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                             int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                             const btContactSolverInfo& info, btIDebugDraw* debug) override {
    // Contacts are normally solved with a lower clamp only; a capped contact needs both.
    if (!capped_)
      return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
          bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debug);
    btSingleConstraintRowSolver lower = m_resolveSingleConstraintRowLowerLimit;
    m_resolveSingleConstraintRowLowerLimit = m_resolveSingleConstraintRowGeneric;
    btScalar r = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debug);
    m_resolveSingleConstraintRowLowerLimit = lower;
    return r;
  }

 private:
  World* world_;
  bool capped_ = false;
};

// Layer matrix, triggers, and the pairs that can never matter (static against static).
class LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(World* w) : world_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* a = static_cast<const Proxy*>(o0->getUserPointer());
    auto* b = static_cast<const Proxy*>(o1->getUserPointer());
    if (!a || !b) return false;
    if (a->trigger && b->trigger) return false;
    if (!a->dynamic && !b->dynamic) {
      if (!a->trigger && !b->trigger) return false;
      if (!a->hasBody && !b->hasBody) return false;
    }
    return !world_->IgnoresLayers(a->layer, b->layer);
  }

 private:
  World* world_;
};

// Contacts on the faces of a mesh marked for contact modification are kept one set per face.
// Bullet merges a new point into any cached point at the same spot of the other body, whichever
// triangle it came from, so a body resting on one face while it cuts through another (a wheel
// sunk through a soft face down onto the floor below it) would keep a single contact and the
// handlers would never see the face it cuts through. Everything else is Bullet's own
// btManifoldResult::addContactPoint.
class FaceKeepingResult : public btManifoldResult {
 public:
  using btManifoldResult::btManifoldResult;

  void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
    if (depth > m_manifoldPtr->getContactBreakingThreshold()) return;
    const bool swapped = m_manifoldPtr->getBody0() != m_body0Wrap->getCollisionObject();
    const btCollisionObject* a = (swapped ? m_body1Wrap : m_body0Wrap)->getCollisionObject();
    const btCollisionObject* b = (swapped ? m_body0Wrap : m_body1Wrap)->getCollisionObject();
    const btVector3 pointOnA = pointOnB + normalOnB * depth;
    btManifoldPoint pt(a->getWorldTransform().invXform(pointOnA), b->getWorldTransform().invXform(pointOnB), normalOnB, depth);
    pt.m_positionWorldOnA = pointOnA;
    pt.m_positionWorldOnB = pointOnB;
    const btCollisionObject* o0 = m_body0Wrap->getCollisionObject();
    const btCollisionObject* o1 = m_body1Wrap->getCollisionObject();
    pt.m_combinedFriction = calculateCombinedFriction(o0, o1);
    pt.m_combinedRestitution = calculateCombinedRestitution(o0, o1);
    pt.m_combinedRollingFriction = calculateCombinedRollingFriction(o0, o1);
    pt.m_combinedSpinningFriction = calculateCombinedSpinningFriction(o0, o1);
    btPlaneSpace1(pt.m_normalWorldOnB, pt.m_lateralFrictionDir1, pt.m_lateralFrictionDir2);
    pt.m_partId0 = swapped ? m_partId1 : m_partId0;
    pt.m_partId1 = swapped ? m_partId0 : m_partId1;
    pt.m_index0 = swapped ? m_index1 : m_index0;
    pt.m_index1 = swapped ? m_index0 : m_index1;
    // The nearest cached point of the same face, within Bullet's merge distance.
    int entry = -1;
    btScalar nearest = m_manifoldPtr->getContactBreakingThreshold() * m_manifoldPtr->getContactBreakingThreshold();
    for (int i = 0; i < m_manifoldPtr->getNumContacts(); ++i) {
      const btManifoldPoint& q = m_manifoldPtr->getContactPoint(i);
      if (q.m_index0 != pt.m_index0 || q.m_index1 != pt.m_index1 || q.m_partId0 != pt.m_partId0 ||
          q.m_partId1 != pt.m_partId1)
        continue;
      const btScalar d = (q.m_localPointA - pt.m_localPointA).length2();
      if (d < nearest) {
        nearest = d;
        entry = i;
      }
    }
    if (entry >= 0) m_manifoldPtr->replaceContactPoint(pt, entry);
    else m_manifoldPtr->addManifoldPoint(pt);
  }
};

bool KeepsFacesApart(const btCollisionObject* o) {
  auto* p = static_cast<const Proxy*>(o->getUserPointer());
  if (!p || p->kind != Proxy::kCollider) return false;
  auto* c = static_cast<const ColliderState*>(p);
  return c->triangleMesh && c->owner && c->owner->hasModifiableContacts;
}

// Bullet's default near callback, with the face-keeping result for pairs with a marked mesh.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE || (!KeepsFacesApart(o0) && !KeepsFacesApart(o1))) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (!dispatcher.needsCollision(o0, o1)) return;
  btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
  if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!pair.m_algorithm) return;
  FaceKeepingResult result(&w0, &w1);
  pair.m_algorithm->processCollision(&w0, &w1, info, &result);
}

Event<std::vector<ContactPair>&>& ModifyEvent() {
  static Event<std::vector<ContactPair>&> e;
  return e;
}

template <class F>
void Notify(Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportCallbackFailure(Lifecycle::Describe(*c) + " " + what, e.what());
  } catch (...) {
    ReportCallbackFailure(Lifecycle::Describe(*c) + " " + what, "unknown exception");
  }
}

std::string Describe(const Component& c) { return Lifecycle::Describe(c); }

}  // namespace

Event<std::vector<ContactPair>&>& ContactModifyEvent() { return ModifyEvent(); }

World& World::Get() {
  auto& w = Instance();
  if (!w) w = std::make_unique<World>();
  return *w;
}

World* World::Current() { return Instance().get(); }

void World::Shutdown() { Instance().reset(); }

World::World() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  dispatcher_->setNearCallback(&NearCallback);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<ModifyingSolver>(this);
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  // Static colliders are moved only through our sync, which updates their bounds itself.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<LayerFilter>(this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

World::~World() {
  for (auto& j : joints_) {
    DestroyConstraint(*j);
    j->owner->state_ = nullptr;
  }
  for (auto& c : colliders_) {
    RemoveStandalone(*c);
    c->owner->state_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->inWorld) world_->removeRigidBody(b->rb.get());
    b->owner->state_ = nullptr;
  }
  world_.reset();
}

// ---------------------------------------------------------------------------------------------
// Registration

void World::AddBody(Rigidbody& rb) {
  if (rb.state_) return;
  auto s = std::make_unique<BodyState>();
  s->kind = Proxy::kBody;
  s->hasBody = true;
  s->owner = &rb;
  s->id = rb.instanceId();
  btRigidBody::btRigidBodyConstructionInfo ci(1, nullptr, &s->empty, btVector3(0.1f, 0.1f, 0.1f));
  s->rb = std::make_unique<btRigidBody>(ci);
  s->rb->setUserPointer(static_cast<Proxy*>(s.get()));
  rb.state_ = s.get();
  bodies_.push_back(std::move(s));
  structureDirty_ = true;
}

void World::RemoveBody(Rigidbody& rb) {
  BodyState* s = rb.state_;
  if (!s) return;
  // Joints go first: Bullet's constraints point at the body.
  // The holders hear of it at the next joint-break stage, outside any teardown in progress
  // (a scene unload tells nobody: the holders are gone by then).
  std::vector<Joint*> attached = s->joints;
  for (Joint* j : attached)
    if (j->state_ && !j->state_->broken) BreakJoint(*j->state_, glm::length(j->state_->force), true, true);
  for (auto& js : joints_)
    if (js->a == s || js->b == s) DestroyConstraint(*js);
  if (s->inWorld) world_->removeRigidBody(s->rb.get());
  for (auto& c : colliders_)
    if (c->body == s) {
      if (c->inWorld && c->object) RemoveStandalone(*c);
      c->body = nullptr;
      c->shapeKey = ~0ull;
    }
  writeOrder_.clear();
  rb.state_ = nullptr;
  std::erase_if(bodies_, [s](const std::unique_ptr<BodyState>& b) { return b.get() == s; });
  structureDirty_ = true;
}

void World::AddCollider(Collider& c) {
  if (c.state_) return;
  auto s = std::make_unique<ColliderState>();
  s->kind = Proxy::kCollider;
  s->owner = &c;
  s->id = c.instanceId();
  s->localInBody.setIdentity();
  c.state_ = s.get();
  colliders_.push_back(std::move(s));
  structureDirty_ = true;
}

void World::RemoveCollider(Collider& c) {
  ColliderState* s = c.state_;
  if (!s) return;
  RemoveStandalone(*s);
  if (s->body) {
    std::erase(s->body->colliders, s);
    s->body->shapeDirty = true;
    // The body's compound may still hold the shape; take it out before the shape dies.
    if (s->body->compound) {
      for (int i = s->body->compound->getNumChildShapes(); i-- > 0;)
        if (s->body->compound->getChildShape(i) == s->shape.get()) s->body->compound->removeChildShapeByIndex(i);
    }
    if (s->body->rb->getCollisionShape() == s->shape.get()) {
      if (s->body->inWorld) world_->removeRigidBody(s->body->rb.get());
      s->body->inWorld = false;
      s->body->rb->setCollisionShape(&s->body->empty);
    }
  }
  c.state_ = nullptr;
  std::erase_if(colliders_, [s](const std::unique_ptr<ColliderState>& x) { return x.get() == s; });
  structureDirty_ = true;
}

void World::AddJoint(Joint& j) {
  if (j.state_) return;
  auto s = std::make_unique<JointState>();
  s->owner = &j;
  s->order = nextJointOrder_++;
  j.state_ = s.get();
  joints_.push_back(std::move(s));
}

void World::RemoveJoint(Joint& j) {
  JointState* s = j.state_;
  if (!s) return;
  DestroyConstraint(*s);
  j.state_ = nullptr;
  std::erase_if(joints_, [s](const std::unique_ptr<JointState>& x) { return x.get() == s; });
}

// ---------------------------------------------------------------------------------------------
// Shapes and bodies

void World::BuildColliderShape(ColliderState& c, bool forDynamic) {
  Collider& col = *c.owner;
  Vec3 s = glm::abs(col.transform().lossyScale());
  c.shape.reset();
  c.meshArray.reset();
  c.meshHold.reset();
  c.triangleMesh = false;
  c.valid = false;
  c.shapeKey = col.ShapeKey();
  c.shapeScale = s;
  c.builtDynamic = forDynamic;
  if (!Finite(s)) return;
  if (auto* box = dynamic_cast<BoxCollider*>(&col)) {
    Vec3 h = glm::abs(box->size) * s * 0.5f;
    if (!Finite(h)) return;
    c.shape = std::make_unique<btBoxShape>(ToBt(h));
  } else if (auto* sph = dynamic_cast<SphereCollider*>(&col)) {
    float r = std::abs(sph->radius) * std::max({s.x, s.y, s.z});
    if (!std::isfinite(r)) return;
    c.shape = std::make_unique<btSphereShape>(r);
  } else if (auto* cap = dynamic_cast<CapsuleCollider*>(&col)) {
    int d = std::clamp(cap->direction, 0, 2);
    float axisScale = s[d];
    float other = std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
    float r = std::abs(cap->radius) * other;
    float h = std::max(0.0f, std::abs(cap->height) * axisScale - 2 * r);
    if (!std::isfinite(r) || !std::isfinite(h)) return;
    if (d == 0) c.shape = std::make_unique<btCapsuleShapeX>(r, h);
    else if (d == 1) c.shape = std::make_unique<btCapsuleShape>(r, h);
    else c.shape = std::make_unique<btCapsuleShapeZ>(r, h);
  } else if (auto* mc = dynamic_cast<MeshCollider*>(&col)) {
    const CollisionMesh* m = mc->mesh.get();
    const char* fault = nullptr;
    if (!m || m->indices.size() < 3) fault = "has no triangles";
    else if (m->indices.size() % 3 != 0) fault = "has an index count that is not a multiple of 3";
    else {
      for (Vec3 v : m->vertices)
        if (!Finite(v)) {
          fault = "has a non-finite vertex";
          break;
        }
      if (!fault)
        for (uint32_t i : m->indices)
          if (i >= m->vertices.size()) {
            fault = "has an index beyond its vertices";
            break;
          }
    }
    if (fault) {
      if (!c.meshLogged) Log::Error(Describe(col) + ": mesh " + fault + "; the collider is left out");
      c.meshLogged = true;
      return;
    }
    c.meshLogged = false;
    if (forDynamic || mc->convex) {
      auto hull = std::make_unique<btConvexHullShape>();
      for (uint32_t i : m->indices) hull->addPoint(ToBt(m->vertices[i] * s), false);
      hull->recalcLocalAabb();
      if (hull->getNumPoints() > 64) hull->optimizeConvexHull();
      c.shape = std::move(hull);
    } else {
      c.meshHold = mc->mesh;
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(m->indices.size() / 3);
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m->indices.data());
      part.m_triangleIndexStride = 3 * sizeof(uint32_t);
      part.m_numVertices = static_cast<int>(m->vertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(m->vertices.data());
      part.m_vertexStride = sizeof(Vec3);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      c.meshArray = std::make_unique<btTriangleIndexVertexArray>();
      c.meshArray->addIndexedMesh(part, PHY_INTEGER);
      auto tri = std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
      tri->setLocalScaling(ToBt(s));
      c.shape = std::move(tri);
      c.triangleMesh = true;
    }
  } else {
    return;
  }
  c.valid = true;
}

// The collider's frame: its object's pose, moved by the scaled centre.
static void ColliderPose(const Collider& col, Vec3& pos, Quat& rot) {
  const Transform& t = col.transform();
  rot = t.rotation();
  pos = t.position() + rot * (col.center * t.lossyScale());
}

btTransform World::BodyFrame(const BodyState& b, Vec3 pos, Quat rot) const {
  return btTransform(ToBt(rot), ToBt(pos + rot * b.appliedCom));
}

void World::PoseFromBody(const BodyState& b, Vec3& pos, Quat& rot) const {
  const btTransform& t = b.rb->getWorldTransform();
  rot = FromBt(t.getRotation());
  pos = FromBt(t.getOrigin()) - rot * b.appliedCom;
}

void World::RemoveStandalone(ColliderState& c) {
  if (c.object && c.inWorld) world_->removeCollisionObject(c.object.get());
  c.inWorld = false;
}

void World::PlaceStandalone(ColliderState& c) {
  if (!c.object) return;
  btTransform t;
  if (c.body) {
    t = c.body->rb->getWorldTransform() * c.localInBody;
  } else {
    Vec3 p;
    Quat r;
    ColliderPose(*c.owner, p, r);
    t = btTransform(ToBt(r), ToBt(p));
  }
  c.object->setWorldTransform(t);
  c.object->setInterpolationWorldTransform(t);
  if (c.inWorld) world_->updateSingleAabb(c.object.get());
}

void World::AddStandalone(ColliderState& c) {
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserPointer(static_cast<Proxy*>(&c));
  }
  c.object->setCollisionShape(c.shape.get());
  int flags = c.object->getCollisionFlags() & ~(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                                 btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  c.object->setCollisionFlags(flags);
  c.object->forceActivationState(c.trigger || c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  const PhysicsMaterial& m = c.material ? *c.material : DefaultMaterial();
  c.object->setFriction(m.dynamicFriction);
  c.object->setRestitution(m.bounciness);
  PlaceStandalone(c);
  world_->addCollisionObject(c.object.get());
  c.inWorld = true;
}

void World::ResolveAttachments() {
  structureDirty_ = false;
  for (auto& c : colliders_) {
    Rigidbody* rb = c->owner->object().GetComponentInParent<Rigidbody>();
    BodyState* b = rb ? rb->state_ : nullptr;
    if (b != c->body) {
      if (c->body) c->body->shapeDirty = true;
      if (b) b->shapeDirty = true;
      RemoveStandalone(*c);
      c->body = b;
      c->shapeKey = ~0ull;  // rebuild: dynamic bodies need convex meshes
    }
  }
  writeOrder_.clear();
  nestedBodies_ = false;
  for (auto& b : bodies_) {
    int d = 0;
    for (Object* o = b->owner->object().parent(); o; o = o->parent()) {
      ++d;
      if (o->GetComponent<Rigidbody>()) nestedBodies_ = true;
    }
    b->depth = d;
    writeOrder_.push_back(b.get());
  }
  // Parents first, so a child's pose is written after the parent that carries it.
  std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                   [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
}

void World::ApplyBodySettings(BodyState& b) {
  Rigidbody& r = *b.owner;
  bool kinematic = r.isKinematic;
  float mass = r.mass;
  if (!kinematic && !(mass > 0)) {
    if (!b.massLogged)
      Log::Warning(Describe(r) + ": mass " + Format("{0}", mass) + " is not positive; using " +
                   Format("{0}", Rigidbody::kMinimumMass));
    b.massLogged = true;
    mass = Rigidbody::kMinimumMass;
  } else if (mass > 0) {
    b.massLogged = false;
  }
  if (!std::isfinite(mass)) mass = Rigidbody::kMinimumMass;
  Vec3 com = r.centerOfMass;
  if (!(std::isfinite(com.x) && std::isfinite(com.y) && std::isfinite(com.z))) {
    if (!b.comLogged) Log::Error(Describe(r) + ": centre of mass is not finite; using the origin");
    b.comLogged = true;
    com = Vec3(0);
  }
  if (com != b.appliedCom && b.seen) {
    // The body's frame sits at the centre of mass: move it, keeping the object where it is.
    Vec3 p;
    Quat q;
    PoseFromBody(b, p, q);
    b.appliedCom = com;
    btTransform t = BodyFrame(b, p, q);
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    b.shapeDirty = true;
  }
  b.appliedCom = com;
  bool massChanged = !b.appliedOnce || mass != b.appliedMass || kinematic != b.appliedKinematic;
  if (massChanged || b.shapeDirty) {
    b.appliedMass = mass;
    b.appliedKinematic = kinematic;
    b.shapeDirty = true;
  }
  float dt = Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02f;
  if (!b.appliedOnce || r.drag != b.appliedDrag || r.angularDrag != b.appliedAngularDrag) {
    // Our drag slows by 1 / (1 + dt·drag) a step; Bullet's damping multiplies by (1 − d)^dt.
    auto damping = [dt](float drag) {
      if (!(drag > 0)) return 0.0f;
      return std::clamp(1.0f - std::pow(1.0f + dt * drag, -1.0f / dt), 0.0f, 1.0f);
    };
    b.rb->setDamping(damping(r.drag), damping(r.angularDrag));
    b.appliedDrag = r.drag;
    b.appliedAngularDrag = r.angularDrag;
  }
  if (!b.appliedOnce || r.constraints != b.appliedConstraints) {
    const int c = r.constraints;
    auto free = [c](int flag) { return (c & flag) ? 0.0f : 1.0f; };
    b.rb->setLinearFactor(btVector3(free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ)));
    b.rb->setAngularFactor(btVector3(free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ)));
    // Frozen from now on: no speed left along those axes.
    b.rb->setLinearVelocity(b.rb->getLinearVelocity() * b.rb->getLinearFactor());
    b.rb->setAngularVelocity(b.rb->getAngularVelocity() * b.rb->getAngularFactor());
    b.appliedConstraints = c;
  }
  if (!b.appliedOnce || r.useGravity != b.appliedGravity) {
    int f = b.rb->getFlags();
    b.rb->setFlags(r.useGravity ? (f & ~BT_DISABLE_WORLD_GRAVITY) : (f | BT_DISABLE_WORLD_GRAVITY));
    b.rb->setGravity(r.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
    b.appliedGravity = r.useGravity;
  }
  b.appliedOnce = true;
  int layer = r.object().layer();
  if (layer != b.layer && b.inWorld) {
    b.layer = layer;
    Readd(b.rb.get());
  }
  b.layer = layer;
}

void World::RebuildBody(BodyState& b) {
  b.shapeDirty = false;

  if (b.inWorld) world_->removeRigidBody(b.rb.get());
  b.inWorld = false;
  bool kinematic = b.appliedKinematic;
  b.dynamic = !kinematic;

  // Solid colliders in registration order; triggers ride along as their own objects.
  b.colliders.clear();
  btTransform bodyT = BodyFrame(b, b.owner->transform().position(), b.owner->transform().rotation());
  for (auto& c : colliders_) {
    if (c->body != &b) continue;
    if (!c->valid || !c->shape) continue;
    Vec3 p;
    Quat q;
    ColliderPose(*c->owner, p, q);
    c->localInBody = bodyT.inverse() * btTransform(ToBt(q), ToBt(p));
    if (c->trigger) continue;
    b.colliders.push_back(c.get());
  }
  if (b.compound) {
    while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
  }
  btCollisionShape* shape = &b.empty;
  bool direct = b.colliders.size() == 1;
  if (direct) {
    const btTransform& l = b.colliders[0]->localInBody;
    direct = l.getOrigin().length2() < 1e-12f && std::abs(std::abs(l.getRotation().w()) - 1) < 1e-6f;
  }
  if (direct) {
    shape = b.colliders[0]->shape.get();
    b.compound.reset();
  } else if (!b.colliders.empty()) {
    if (!b.compound) b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
    for (ColliderState* c : b.colliders) b.compound->addChildShape(c->localInBody, c->shape.get());
    shape = b.compound.get();
  } else {
    b.compound.reset();
  }
  b.rb->setCollisionShape(shape);

  // Material of the body: the first collider's (per-contact values are combined anyway).
  const PhysicsMaterial& m = !b.colliders.empty() && b.colliders[0]->material ? *b.colliders[0]->material : DefaultMaterial();
  b.rb->setFriction(m.dynamicFriction);
  b.rb->setRestitution(m.bounciness);

  int flags = b.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) {
    b.rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.rb->setMassProps(0, btVector3(0, 0, 0));
    b.rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.rb->setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    if (shape != &b.empty) shape->calculateLocalInertia(b.appliedMass, inertia);
    if (inertia.isZero()) inertia = btVector3(1, 1, 1) * (0.1f * b.appliedMass);
    b.rb->setMassProps(b.appliedMass, inertia);
    b.rb->forceActivationState(ACTIVE_TAG);
    b.rb->activate(true);
  }
  b.rb->updateInertiaTensor();
  if (!b.seen) {
    b.rb->setWorldTransform(bodyT);
    b.rb->setInterpolationWorldTransform(bodyT);
    b.seenPos = b.owner->transform().position();
    b.seenRot = b.owner->transform().rotation();
    b.prevPos = b.curPos = b.seenPos;
    b.prevRot = b.curRot = b.seenRot;
    b.seen = true;
  }
  b.layer = b.owner->object().layer();
  world_->addRigidBody(b.rb.get());
  if (!kinematic) b.rb->setGravity(b.appliedGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
  b.inWorld = true;

  for (auto& c : colliders_)
    if (c->body == &b && c->trigger && c->valid) {
      c->hasBody = true;
      c->dynamic = false;
      c->layer = c->owner->object().layer();
      RemoveStandalone(*c);
      AddStandalone(*c);
    }
}

void World::Readd(btCollisionObject* o) {
  if (auto* rb = btRigidBody::upcast(o)) {
    world_->removeRigidBody(rb);
    world_->addRigidBody(rb);
    BodyState* b = BodyOf(rb);
    if (b && !b->appliedKinematic) rb->setGravity(b->appliedGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
  } else {
    world_->removeCollisionObject(o);
    world_->addCollisionObject(o);
  }
}

void World::ReaddAll() {
  btCollisionObjectArray& objs = world_->getCollisionObjectArray();
  std::vector<btCollisionObject*> copy(objs.size());
  for (int i = 0; i < objs.size(); ++i) copy[static_cast<size_t>(i)] = objs[i];
  for (btCollisionObject* o : copy) Readd(o);
}

BodyState* World::BodyOf(const btCollisionObject* o) {
  auto* p = static_cast<const Proxy*>(o->getUserPointer());
  if (!p) return nullptr;
  if (p->kind == Proxy::kBody) return const_cast<BodyState*>(static_cast<const BodyState*>(p));
  return static_cast<const ColliderState*>(p)->body;
}

ColliderState* World::Resolve(const btCollisionObject* o, int index) const {
  auto* p = static_cast<const Proxy*>(o->getUserPointer());
  if (!p) return nullptr;
  if (p->kind == Proxy::kCollider) return const_cast<ColliderState*>(static_cast<const ColliderState*>(p));
  auto* b = static_cast<const BodyState*>(p);
  if (b->colliders.empty()) return nullptr;
  if (b->compound && index >= 0 && index < static_cast<int>(b->colliders.size()))
    return b->colliders[static_cast<size_t>(index)];
  return b->colliders[0];
}

// ---------------------------------------------------------------------------------------------
// Transform sync

void World::SyncMovedTransforms() {
  for (BodyState* b : writeOrder_) {
    if (!b->inWorld) continue;
    const Transform& t = b->owner->transform();
    Vec3 p = t.position();
    Quat q = t.rotation();
    if (b->seen && p == b->seenPos && q == b->seenRot) continue;
    if (!Finite(p) || !Finite(q)) {
      if (!b->nanLogged) Log::Error(Describe(*b->owner) + ": transform is not finite; the body keeps its last pose");
      b->nanLogged = true;
      continue;
    }
    b->nanLogged = false;
    btTransform bt = BodyFrame(*b, p, q);
    b->rb->setWorldTransform(bt);
    b->rb->setInterpolationWorldTransform(bt);
    b->rb->activate(true);
    world_->updateSingleAabb(b->rb.get());
    b->seenPos = p;
    b->seenRot = q;
    b->prevPos = b->curPos = p;
    b->prevRot = b->curRot = q;
    b->seen = true;
  }
  for (auto& c : colliders_) {
    if (!c->inWorld || c->body) continue;
    Vec3 p;
    Quat q;
    ColliderPose(*c->owner, p, q);
    if (p == c->seenPos && q == c->seenRot) continue;
    if (!Finite(p) || !Finite(q)) {
      if (!c->nanLogged) Log::Error(Describe(*c->owner) + ": transform is not finite; the collider keeps its last pose");
      c->nanLogged = true;
      continue;
    }
    c->nanLogged = false;
    c->seenPos = p;
    c->seenRot = q;
    PlaceStandalone(*c);
  }
}

void World::Flush() {
  if (stepping_) return;
  const bool clean = Transform::GlobalChangeCount() == lastChangeCount_;
  if (structureDirty_) ResolveAttachments();
  if (readdAll_) {
    readdAll_ = false;
    ReaddAll();
  }
  // Designer edits of colliders.
  for (auto& cp : colliders_) {
    ColliderState& c = *cp;
    Collider& col = *c.owner;
    c.material = col.material;
    bool forDynamic = c.body && !c.body->owner->isKinematic;
    Vec3 s = glm::abs(col.transform().lossyScale());
    bool trigger = col.isTrigger;
    if (c.shapeKey != col.ShapeKey() || s != c.shapeScale || forDynamic != c.builtDynamic || trigger != c.builtTrigger) {
      RemoveStandalone(c);
      if (c.body) {
        // The body's shape may hold the old collision shape: detach it before it is freed.
        if (c.body->inWorld) world_->removeRigidBody(c.body->rb.get());
        c.body->inWorld = false;
        c.body->rb->setCollisionShape(&c.body->empty);
        if (c.body->compound)
          while (c.body->compound->getNumChildShapes() > 0)
            c.body->compound->removeChildShapeByIndex(c.body->compound->getNumChildShapes() - 1);
        c.body->shapeDirty = true;
      }
      BuildColliderShape(c, forDynamic);
      c.trigger = trigger;
      c.builtTrigger = trigger;
      c.shapeKey = col.ShapeKey();
    }
    if (!c.body && c.valid && !c.inWorld) {
      c.hasBody = false;
      c.dynamic = false;
      c.layer = col.object().layer();
      ColliderPose(col, c.seenPos, c.seenRot);
      AddStandalone(c);
    } else if (c.inWorld) {
      int layer = col.object().layer();
      if (layer != c.layer) {
        c.layer = layer;
        Readd(c.object.get());
      }
      const PhysicsMaterial& m = c.material ? *c.material : DefaultMaterial();
      c.object->setFriction(m.dynamicFriction);
      c.object->setRestitution(m.bounciness);
    }
  }
  for (auto& b : bodies_) ApplyBodySettings(*b);
  for (auto& b : bodies_)
    if (b->shapeDirty || !b->inWorld) RebuildBody(*b);
  if (!clean) SyncMovedTransforms();
  // Kinematic moves: the body gets there during the step, with the velocity that implies.
  for (auto& b : bodies_) {
    if (!b->hasMovePos && !b->hasMoveRot) continue;
    Vec3 p;
    Quat q;
    PoseFromBody(*b, p, q);
    if (b->hasMovePos) p = b->movePos;
    if (b->hasMoveRot) q = b->moveRot;
    btTransform target = BodyFrame(*b, p, q);
    if (b->appliedKinematic) {
      b->rb->setWorldTransform(target);
    } else {
      b->rb->setWorldTransform(target);
      b->rb->setInterpolationWorldTransform(target);
      b->rb->activate(true);
    }
    world_->updateSingleAabb(b->rb.get());
    b->hasMovePos = b->hasMoveRot = false;
    b->movedThisStep = true;
  }
  for (auto& j : joints_) {
    // A new connection is made afresh, from the poses of this moment.
    if (j->c && j->owner->connectedBody.address() != j->madeWith) DestroyConstraint(*j);
    if (!j->c && !j->broken) BuildJoint(*j);
  }
  lastChangeCount_ = Transform::GlobalChangeCount();
}

// ---------------------------------------------------------------------------------------------
// Joints

void World::DestroyConstraint(JointState& js) {
  if (js.c) {
    world_->removeConstraint(js.c.get());
    js.c.reset();
  }
  if (js.a) std::erase(js.a->joints, js.owner);
  if (js.b) std::erase(js.b->joints, js.owner);
  js.a = js.b = nullptr;
}

void World::BuildJoint(JointState& js) {
  Joint& j = *js.owner;
  if (!j.isActiveAndEnabled()) return;
  Rigidbody* holder = j.object().GetComponent<Rigidbody>();
  BodyState* a = holder ? holder->state_ : nullptr;
  Rigidbody* other = j.connectedBody.get();
  const char* refusal = nullptr;
  if (!a || !a->inWorld) refusal = "has no rigid body on its object";
  else if (j.connectedBody.address() && !other) refusal = "is connected to a destroyed body";
  else if (other == holder) refusal = "is connected to its own body";
  else if (other && (!other->state_ || !other->state_->inWorld)) refusal = "is connected to a body that is not in the world";
  if (refusal) {
    if (!js.refusedLogged) Log::Error(Describe(j) + ": joint " + refusal + "; not made");
    js.refusedLogged = true;
    js.madeWith = j.connectedBody.address();
    return;
  }
  js.refusedLogged = false;
  BodyState* b = other ? other->state_ : nullptr;

  // The joint frame in world space: x along the axis, through the anchor.
  const Transform& t = j.transform();
  Vec3 anchorW = t.TransformPoint(j.anchor);
  Vec3 x = math::Normalized(t.TransformDirection(j.axis));
  if (glm::length(x) < 0.5f) x = t.right();
  Vec3 secondary{0, 1, 0};
  if (auto* cj = dynamic_cast<ConfigurableJoint*>(&j)) secondary = cj->secondaryAxis;
  Vec3 y = t.TransformDirection(secondary);
  y = y - x * glm::dot(x, y);
  if (glm::length(y) < 1e-4f) {
    y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    y = y - x * glm::dot(x, y);
  }
  y = glm::normalize(y);
  Vec3 z = glm::cross(x, y);
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btTransform w(basis, ToBt(anchorW));
  btRigidBody& rbA = *a->rb;
  btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
  js.frameA = rbA.getWorldTransform().inverse() * w;
  js.frameB = b ? rbB.getWorldTransform().inverse() * w : w;
  js.c = std::make_unique<btGeneric6DofSpring2Constraint>(rbA, rbB, js.frameA, js.frameB, RO_XYZ);
  js.c->setJointFeedback(&js.feedback);
  js.c->enableFeedback(true);
  js.connectedAnchor = other ? other->transform().InverseTransformPoint(anchorW) : anchorW;

  auto lockAll = [&] {
    js.c->setLinearLowerLimit(btVector3(0, 0, 0));
    js.c->setLinearUpperLimit(btVector3(0, 0, 0));
    js.c->setAngularLowerLimit(btVector3(0, 0, 0));
    js.c->setAngularUpperLimit(btVector3(0, 0, 0));
  };
  lockAll();
  if (auto* cj = dynamic_cast<ConfigurableJoint*>(&j)) {
    auto range = [](JointMotion m, float lo, float hi, btScalar& outLo, btScalar& outHi) {
      if (m == JointMotion::Locked) outLo = outHi = 0;
      else if (m == JointMotion::Free) outLo = 1, outHi = -1;  // lower above upper: free
      else outLo = std::min(lo, hi), outHi = std::max(lo, hi);
    };
    btVector3 llo, lhi, alo, ahi;
    float l = std::abs(cj->linearLimit);
    range(cj->xMotion, -l, l, llo[0], lhi[0]);
    range(cj->yMotion, -l, l, llo[1], lhi[1]);
    range(cj->zMotion, -l, l, llo[2], lhi[2]);
    range(cj->angularXMotion, cj->lowAngularXLimit * math::kDeg2Rad, cj->highAngularXLimit * math::kDeg2Rad, alo[0], ahi[0]);
    float ay = std::min(std::abs(cj->angularYLimit), 89.0f) * math::kDeg2Rad;
    float az = std::abs(cj->angularZLimit) * math::kDeg2Rad;
    range(cj->angularYMotion == JointMotion::Free ? JointMotion::Limited : cj->angularYMotion, -ay, ay, alo[1], ahi[1]);
    if (cj->angularYMotion == JointMotion::Free) alo[1] = -math::kPi * 0.49f, ahi[1] = math::kPi * 0.49f;
    range(cj->angularZMotion, -az, az, alo[2], ahi[2]);
    js.c->setLinearLowerLimit(llo);
    js.c->setLinearUpperLimit(lhi);
    js.c->setAngularLowerLimit(alo);
    js.c->setAngularUpperLimit(ahi);
  }
  // Stiffer than Bullet's default, so a vehicle of many joints does not sag at its ends.
  for (int axis = 0; axis < 6; ++axis) {
    js.c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
    js.c->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
  }
  js.a = a;
  js.b = b;
  a->joints.push_back(&j);
  if (b) b->joints.push_back(&j);
  js.madeWith = other;
  ApplyJointDrive(js);
  world_->addConstraint(js.c.get(), !j.enableCollision);
}

void World::ApplyJointDrive(JointState& js) {
  auto* h = dynamic_cast<HingeJoint*>(js.owner);
  if (!h || !js.c) return;
  btGeneric6DofSpring2Constraint& c = *js.c;
  if (h->useLimits) {
    float lo = std::min(h->limits.min, h->limits.max) * math::kDeg2Rad;
    float hi = std::max(h->limits.min, h->limits.max) * math::kDeg2Rad;
    c.setAngularLowerLimit(btVector3(lo, 0, 0));
    c.setAngularUpperLimit(btVector3(hi, 0, 0));
    c.setBounce(3, h->limits.bounciness);
  } else {
    c.setAngularLowerLimit(btVector3(1, 0, 0));
    c.setAngularUpperLimit(btVector3(-1, 0, 0));
  }
  bool motor = h->useMotor;
  if (motor && h->motor.freeSpin) {
    // Free spin: never brake a hinge already turning faster than the target.
    float v = h->velocity();
    float target = h->motor.targetVelocity;
    if ((target >= 0 && v > target) || (target < 0 && v < target)) motor = false;
  }
  c.enableMotor(3, motor);
  if (motor) {
    c.setTargetVelocity(3, h->motor.targetVelocity * math::kDeg2Rad);
    c.setMaxMotorForce(3, std::max(0.0f, h->motor.force));
  }
  c.enableSpring(3, h->useSpring);
  if (h->useSpring) {
    c.setStiffness(3, std::max(0.0f, h->spring.spring), false);
    c.setDamping(3, std::max(0.0f, h->spring.damper), false);
    c.setEquilibriumPoint(3, h->spring.targetPosition * math::kDeg2Rad);
  }
}

void World::BreakJoint(JointState& js, float force, bool notify, bool deferred) {
  if (js.broken) return;
  js.broken = true;
  DestroyConstraint(js);
  Joint* j = js.owner;
  Object& holder = j->object();
  Ref<Joint> alive(j);
  if (notify) {
    if (deferred) notices_.push_back({Ref<Object>(&holder), force});
    else NotifyBreak(holder, force);
  }
  if (alive && !alive->isDestroying()) Object::Destroy(alive.get());
}

void World::NotifyBreak(Object& holder, float force) {
  if (!Application::isPlaying() || holder.isDestroying()) return;
  // A local list: a break can happen inside a contact callback that is walking targets_.
  std::vector<Ref<Component>> targets;
  for (const auto& c : holder.components()) targets.emplace_back(c.get());
  for (const Ref<Component>& r : targets) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    Notify(c, "joint break", [c, force] { c->OnJointBreak(force); });
  }
}

void World::ProcessJointBreaks() {
  if (!notices_.empty()) {
    std::vector<BreakNotice> notices;
    notices.swap(notices_);
    for (const BreakNotice& n : notices)
      if (Object* o = n.holder.get()) NotifyBreak(*o, n.force);
  }
  breaking_.clear();
  for (auto& js : joints_) {
    if (!js->c || js->broken) continue;
    Joint& j = *js->owner;
    js->force = FromBt(js->feedback.m_appliedForceBodyA);
    js->torque = FromBt(js->feedback.m_appliedTorqueBodyA);
    float f = glm::length(js->force);
    float tq = glm::length(js->torque);
    if (!(j.breakForce > 0) || !(j.breakTorque > 0) || f > j.breakForce || tq > j.breakTorque) breaking_.push_back(js.get());
  }
  if (breaking_.empty()) return;
  std::vector<Ref<Joint>> refs;
  std::vector<float> forces;
  for (JointState* js : breaking_) {
    refs.emplace_back(js->owner);
    forces.push_back(glm::length(js->force));
  }
  for (size_t i = 0; i < refs.size(); ++i)
    if (Joint* j = refs[i].get(); j && j->state_) BreakJoint(*j->state_, forces[i], true);
}

// ---------------------------------------------------------------------------------------------
// Contact modification (inside the solver)

void World::BeforeConvert(btPersistentManifold** manifolds, int count) {
  excluded_.clear();
  caps_.clear();
  modifyData_.clear();
  const bool modify = !ModifyEvent().Empty();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = manifolds[i];
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    ColliderState* first0 = nullptr;
    ColliderState* first1 = nullptr;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      btManifoldPoint& pt = m->getContactPoint(k);
      ColliderState* ca = Resolve(o0, pt.m_index0);
      ColliderState* cb = Resolve(o1, pt.m_index1);
      if (!ca || !cb) continue;
      if (!first0) first0 = ca, first1 = cb;
      const PhysicsMaterial& ma = ca->material ? *ca->material : DefaultMaterial();
      const PhysicsMaterial& mb = cb->material ? *cb->material : DefaultMaterial();
      pt.m_combinedFriction = CombineMaterialValue(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
      pt.m_combinedRestitution = CombineMaterialValue(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    }
    if (!modify || !first0) continue;
    if (!first0->owner->hasModifiableContacts && !first1->owner->hasModifiableContacts) continue;
    BodyState* b0 = BodyOf(o0);
    BodyState* b1 = BodyOf(o1);
    bool d0 = b0 && b0->dynamic && !first0->trigger;
    bool d1 = b1 && b1->dynamic && !first1->trigger;
    if (!d0 && !d1) continue;
    bool swapped = !d0 || (d0 && d1 && b1->id < b0->id);
    ModifyPairData d;
    d.manifold = m;
    d.swapped = swapped;
    BodyState* fb = swapped ? b1 : b0;
    BodyState* ob = swapped ? b0 : b1;
    ColliderState* fc = swapped ? first1 : first0;
    ColliderState* oc = swapped ? first0 : first1;
    d.body = fb->id;
    d.otherBody = ob ? ob->id : 0;
    d.collider = fc->id;
    d.otherCollider = oc->id;
    d.otherIsMesh = oc->triangleMesh;
    for (int k = 0; k < MANIFOLD_CACHE_SIZE; ++k) {
      d.friction[k] = k < m->getNumContacts() ? m->getContactPoint(k).m_combinedFriction : 0;
      d.cap[k] = -1;
      d.frictionSet[k] = d.capSet[k] = false;
    }
    modifyData_.push_back(d);
  }
  if (modifyData_.empty()) return;
  modifyPairs_.clear();
  for (auto& d : modifyData_) {
    modifyPairs_.emplace_back(&d);
    ++stats.pairsPresented;
    if (d.swapped) ++stats.pairsPresentedSwapped;
  }
  ModifyEvent().Raise(modifyPairs_);
  for (auto& d : modifyData_) {
    for (int k = 0; k < d.manifold->getNumContacts(); ++k) {
      btManifoldPoint& pt = d.manifold->getContactPoint(k);
      if (d.frictionSet[k]) pt.m_combinedFriction = std::max(0.0f, d.friction[k]);
      if (!d.capSet[k]) continue;
      if (d.cap[k] <= 0) {
        // Out of the solve: a distance beyond every processing threshold.
        excluded_.push_back({&pt, pt.m_distance1});
        pt.m_distance1 = btScalar(1e30);
      } else {
        caps_.emplace_back(&pt, d.cap[k]);
      }
    }
  }
}

void World::AfterConvert(btAlignedObjectArray<btSolverConstraint>& pool) {
  for (const Excluded& e : excluded_) {
    e.point->m_distance1 = e.distance;
    e.point->m_appliedImpulse = 0;
    e.point->m_appliedImpulseLateral1 = 0;
    e.point->m_appliedImpulseLateral2 = 0;
  }
  excluded_.clear();
  if (caps_.empty()) return;
  for (int i = 0; i < pool.size(); ++i) {
    btSolverConstraint& c = pool[i];
    for (const auto& [pt, cap] : caps_)
      if (c.m_originalContactPoint == pt) c.m_upperLimit = cap;
  }
  caps_.clear();
}

// ---------------------------------------------------------------------------------------------
// The step

void World::Step(float dt) {
  if (inStep_) {
    Log::Error("Physics step requested from inside a physics step or its notifications; ignored");
    return;
  }
  inStep_ = true;
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{inStep_};
  Flush();
  for (auto& j : joints_)
    if (j->c) ApplyJointDrive(*j);
  stepping_ = true;
  world_->stepSimulation(dt, 0, dt);
  stepping_ = false;
  ++step_;
  WriteBack();
  ProcessContacts();
  ProcessJointBreaks();
}

void World::WriteBack() {
  const bool clean = Transform::GlobalChangeCount() == lastChangeCount_;
  for (BodyState* b : writeOrder_) {
    if (!b->inWorld) continue;
    bool moving = b->appliedKinematic ? b->movedThisStep : b->rb->isActive();
    b->movedThisStep = false;
    if (!moving) {
      b->prevPos = b->curPos;
      b->prevRot = b->curRot;
      continue;
    }
    Vec3 p;
    Quat q;
    PoseFromBody(*b, p, q);
    b->prevPos = b->curPos;
    b->prevRot = b->curRot;
    b->curPos = p;
    b->curRot = q;
    Transform& t = b->owner->transform();
    t.SetPositionAndRotation(p, q);
    // What the transform reads back (a parent's rounding included) is what we compare with.
    b->seenPos = t.position();
    b->seenRot = t.rotation();
  }
  for (auto& c : colliders_)
    if (c->inWorld && c->body) PlaceStandalone(*c);
  // Writing a parent moves the bodies below it: those must be synced before the next step.
  if (clean && !nestedBodies_) lastChangeCount_ = Transform::GlobalChangeCount();
}

void World::Interpolate() {
  const bool clean = Transform::GlobalChangeCount() == lastChangeCount_;
  float fixed = Time::fixedDeltaTime();
  float alpha = fixed > 0 ? math::Clamp01((Time::time() - Time::fixedTime()) / fixed) : 1.0f;
  for (BodyState* b : writeOrder_) {
    if (!b->inWorld || b->owner->interpolation != Interpolation::Interpolate) continue;
    Transform& t = b->owner->transform();
    if (t.position() != b->seenPos || t.rotation() != b->seenRot) continue;  // code moved it: leave it
    Vec3 p = math::Lerp(b->prevPos, b->curPos, alpha);
    Quat q = math::Slerp(b->prevRot, b->curRot, alpha);
    t.SetPositionAndRotation(p, q);
    b->seenPos = t.position();
    b->seenRot = t.rotation();
  }
  if (clean && !nestedBodies_) lastChangeCount_ = Transform::GlobalChangeCount();
}

void World::SetGravity(Vec3 g) {
  if (!Finite(g)) {
    Log::Error("Physics gravity " + Format("({0}, {1}, {2})", g.x, g.y, g.z) + " is not finite; kept");
    return;
  }
  gravity_ = g;
  world_->setGravity(ToBt(g));
  for (auto& b : bodies_)
    if (b->inWorld && !b->appliedKinematic) b->rb->setGravity(b->appliedGravity ? ToBt(g) : btVector3(0, 0, 0));
}

void World::SetIgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error(Format("Physics layer pair ({0}, {1}) is out of range 0..31; ignored", a, b));
    return;
  }
  uint32_t ba = 1u << b, bb = 1u << a;
  bool was = IgnoresLayers(a, b);
  if (ignore) ignore_[a] |= ba, ignore_[b] |= bb;
  else ignore_[a] &= ~ba, ignore_[b] &= ~bb;
  if (was != ignore) readdAll_ = true;
}

// ---------------------------------------------------------------------------------------------
// Notifications

void World::ProcessContacts() {
  touches_.clear();
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    size_t first = touches_.size();
    for (int k = 0; k < count; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColliderState* ca = Resolve(o0, pt.m_index0);
      ColliderState* cb = Resolve(o1, pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      Touch* t = nullptr;
      for (size_t x = first; x < touches_.size(); ++x)
        if (touches_[x].a == ca && touches_[x].b == cb) t = &touches_[x];
      if (!t) {
        touches_.push_back(Touch{ca, cb, m, {}, 0, true});
        t = &touches_.back();
      }
      t->points[t->count++] = k;
    }
  }

  // Build every notification before the first callback runs: callbacks may remove objects,
  // and with them Bullet's manifolds.
  pending_.clear();
  pendingPoints_.clear();
  for (const Touch& t : touches_) {
    PairKey key = t.a->id < t.b->id ? PairKey{t.a->id, t.b->id} : PairKey{t.b->id, t.a->id};
    auto [it, inserted] = pairs_.try_emplace(key);
    PairRecord& rec = it->second;
    if (rec.lastStep == step_) continue;  // the pair already reported through another manifold
    bool trigger = t.a->trigger || t.b->trigger;
    if (inserted) {
      rec.a = Ref<Collider>(t.a->owner);
      rec.b = Ref<Collider>(t.b->owner);
      rec.trigger = trigger;
    }
    rec.lastStep = step_;
    Pending p{inserted ? 0 : 1, trigger, rec.a, rec.b, Vec3(0), Vec3(0), pendingPoints_.size(), 0};
    if (!trigger) {
      const btCollisionObject* o0 = t.manifold->getBody0();
      const btCollisionObject* o1 = t.manifold->getBody1();
      const btRigidBody* r0 = btRigidBody::upcast(o0);
      const btRigidBody* r1 = btRigidBody::upcast(o1);
      // A sleeping pair was not solved this step: its stored impulses are old.
      bool awake = (r0 && !r0->isStaticOrKinematicObject() && r0->isActive()) ||
                   (r1 && !r1->isStaticOrKinematicObject() && r1->isActive());
      btVector3 imp(0, 0, 0);
      for (int x = 0; x < t.count; ++x) {
        const btManifoldPoint& pt = t.manifold->getContactPoint(t.points[x]);
        if (awake)
          imp += pt.m_normalWorldOnB * pt.m_appliedImpulse + pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                 pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2;
        ContactPoint cp;
        cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
        cp.normal = FromBt(pt.m_normalWorldOnB);
        cp.separation = pt.getDistance();
        pendingPoints_.push_back(cp);
      }
      const btManifoldPoint& p0 = t.manifold->getContactPoint(t.points[0]);
      btVector3 v0 = r0 ? r0->getVelocityInLocalPoint(p0.getPositionWorldOnA() - r0->getCenterOfMassPosition()) : btVector3(0, 0, 0);
      btVector3 v1 = r1 ? r1->getVelocityInLocalPoint(p0.getPositionWorldOnB() - r1->getCenterOfMassPosition()) : btVector3(0, 0, 0);
      p.relVel = FromBt(v0 - v1);
      p.impulse = FromBt(imp);
      p.pointCount = static_cast<size_t>(t.count);
    }
    pending_.push_back(std::move(p));
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.lastStep != step_) {
      pending_.push_back(Pending{2, it->second.trigger, it->second.a, it->second.b, Vec3(0), Vec3(0), 0, 0});
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pending& e : pending_) {
    Deliver(e.a.get(), e.b.get(), e, false);
    Deliver(e.b.get(), e.a.get(), e, true);
  }
}

void World::Deliver(Collider* self, Collider* other, const Pending& e, bool flip) {
  if (!self) return;
  // The collider's object, and its body's object when that is another one.
  targets_.clear();
  for (const auto& c : self->object().components()) targets_.emplace_back(c.get());
  if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->object() != &self->object())
    for (const auto& c : rb->object().components()) targets_.emplace_back(c.get());
  if (e.trigger) {
    if (!other) return;
    Ref<Collider> otherRef(other);
    for (const Ref<Component>& r : targets_) {
      Component* c = r.get();
      Collider* oc = otherRef.get();
      if (!c || !oc || !c->isActiveAndEnabled()) continue;
      if (e.type == 0) Notify(c, "trigger begin", [c, oc] { c->OnTriggerBegin(*oc); });
      else if (e.type == 1) Notify(c, "trigger stay", [c, oc] { c->OnTriggerStay(*oc); });
      else Notify(c, "trigger exit", [c, oc] { c->OnTriggerExit(*oc); });
    }
    return;
  }
  Contact& contact = contact_;
  contact.collider = other;
  contact.rigidbody = other ? other->attachedRigidbody() : nullptr;
  contact.object = contact.rigidbody ? &contact.rigidbody->object() : (other ? &other->object() : nullptr);
  contact.thisCollider = self;
  contact.impulse = flip ? -e.impulse : e.impulse;
  contact.relativeVelocity = flip ? -e.relVel : e.relVel;
  contact.points.clear();
  for (size_t k = 0; k < e.pointCount; ++k) {
    ContactPoint cp = pendingPoints_[e.pointStart + k];
    if (flip) cp.normal = -cp.normal;
    cp.thisCollider = self;
    cp.otherCollider = other;
    contact.points.push_back(cp);
  }
  for (const Ref<Component>& r : targets_) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (e.type == 0) Notify(c, "contact begin", [c, &contact] { c->OnContactBegin(contact); });
    else if (e.type == 1) Notify(c, "contact stay", [c, &contact] { c->OnContactStay(contact); });
    else Notify(c, "contact exit", [c, &contact] { c->OnContactExit(contact); });
  }
}

}  // namespace engine::detail
