#pragma once
// The Bullet world behind the physics components. Private to engine/physics (and its tests):
// nothing outside includes Bullet.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Contact.h"
#include "engine/physics/ContactPair.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {
class Rigidbody;
class Collider;
class Joint;
class Component;
class Object;
}

namespace engine::detail {

struct BodyState;
struct ColliderState;
struct JointState;
class World;

/// What a Bullet collision object's user pointer names.
struct Proxy {
  enum Kind { kBody = 1, kCollider = 2 } kind;
  int layer = 0;
  bool trigger = false;
  bool dynamic = false;  // a dynamic (non-kinematic) body
  bool hasBody = false;  // a body, or a trigger that follows one
};

struct BodyState : Proxy {
  Rigidbody* owner = nullptr;
  uint64_t id = 0;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<ColliderState*> colliders;  // solid colliders, in shape (compound child) order
  bool inWorld = false;
  bool shapeDirty = true;
  // Settings as last applied, to notice designer edits.
  float appliedMass = -1, appliedDrag = -1, appliedAngularDrag = -1;
  int appliedConstraints = 0;
  bool appliedKinematic = false, appliedGravity = true, appliedOnce = false;
  Vec3 appliedCom{0};
  int depth = 0;
  // Object pose we last wrote or saw; a difference means code moved the transform.
  Vec3 seenPos{0};
  Quat seenRot{1, 0, 0, 0};
  bool seen = false;
  // Poses of the last two steps, for interpolation.
  Vec3 prevPos{0}, curPos{0};
  Quat prevRot{1, 0, 0, 0}, curRot{1, 0, 0, 0};
  bool hasMovePos = false, hasMoveRot = false, movedThisStep = false;
  Vec3 movePos{0};
  Quat moveRot{1, 0, 0, 0};
  std::vector<Joint*> joints;
  bool nanLogged = false, massLogged = false, comLogged = false;
};

struct ColliderState : Proxy {
  Collider* owner = nullptr;
  uint64_t id = 0;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::shared_ptr<const CollisionMesh> meshHold;
  bool triangleMesh = false;  // faces carry triangle indices
  bool valid = false;         // the shape could be built
  // Standalone object: a static collider or a trigger (which follows its body, if any).
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  BodyState* body = nullptr;  // the attached body
  uint64_t shapeKey = ~0ull;
  Vec3 shapeScale{-1};
  bool builtTrigger = false, builtDynamic = false;
  Vec3 seenPos{0};
  Quat seenRot{1, 0, 0, 0};
  btTransform localInBody;  // the collider's frame in its body's frame
  std::shared_ptr<PhysicsMaterial> material;  // resolved each step
  bool nanLogged = false, meshLogged = false;
};

struct JointState {
  Joint* owner = nullptr;
  uint64_t order = 0;
  std::unique_ptr<btGeneric6DofSpring2Constraint> c;
  btJointFeedback feedback;
  BodyState* a = nullptr;
  BodyState* b = nullptr;
  const Rigidbody* madeWith = nullptr;  // connectedBody address the joint was made with
  bool broken = false;
  bool refusedLogged = false;
  Vec3 force{0}, torque{0};
  Vec3 connectedAnchor{0};
  btTransform frameA, frameB;
};

/// A pair being shown to the contact-modification handlers.
struct ModifyPairData {
  btPersistentManifold* manifold = nullptr;
  bool swapped = false;  // the first (dynamic) side is Bullet's body 1
  uint64_t body = 0, otherBody = 0, collider = 0, otherCollider = 0;
  bool otherIsMesh = false;
  float friction[MANIFOLD_CACHE_SIZE];
  float cap[MANIFOLD_CACHE_SIZE];
  bool frictionSet[MANIFOLD_CACHE_SIZE];
  bool capSet[MANIFOLD_CACHE_SIZE];
};

class World {
 public:
  static World& Get();
  /// The world if it exists (no creation).
  static World* Current();
  static void Shutdown();

  World();
  ~World();

  // Component registration.
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);

  /// Syncs moved transforms, applies designer edits, builds shapes and joints.
  void Flush();
  bool stepping() const { return stepping_; }
  void Step(float dt);
  void Interpolate();

  void SetGravity(Vec3 g);
  Vec3 gravity() const { return gravity_; }
  void SetIgnoreLayerCollision(int a, int b, bool ignore);
  bool IgnoresLayers(int a, int b) const { return (ignore_[a & 31] >> (b & 31)) & 1u; }

  btDiscreteDynamicsWorld& dynamics() { return *world_; }
  /// The collider a contact or query names on `object`, with Bullet's shape index.
  ColliderState* Resolve(const btCollisionObject* object, int index) const;
  static BodyState* BodyOf(const btCollisionObject* object);

  // Solver hooks (contact conversion).
  void BeforeConvert(btPersistentManifold** manifolds, int count);
  void AfterConvert(btAlignedObjectArray<btSolverConstraint>& pool);

  /// Counters the tests read.
  struct Stats {
    uint64_t pairsPresented = 0;
    uint64_t pairsPresentedSwapped = 0;
  } stats;

  /// Takes the joint out of the world and destroys its component at the end of the frame. The
  /// holder's components are told now, or at the next joint-break stage when `deferred`.
  void BreakJoint(JointState& js, float force, bool notify, bool deferred = false);
  void PoseFromBody(const BodyState& b, Vec3& pos, Quat& rot) const;

 private:
  void ApplyBodySettings(BodyState& b);
  void RebuildBody(BodyState& b);
  void BuildColliderShape(ColliderState& c, bool forDynamic);
  void PlaceStandalone(ColliderState& c);
  void AddStandalone(ColliderState& c);
  void RemoveStandalone(ColliderState& c);
  void ResolveAttachments();
  void SyncMovedTransforms();
  void BuildJoint(JointState& js);
  void ApplyJointDrive(JointState& js);
  void DestroyConstraint(JointState& js);
  void WriteBack();
  void ProcessContacts();
  void ProcessJointBreaks();
  void ReaddAll();
  void Readd(btCollisionObject* o);
  btTransform BodyFrame(const BodyState& b, Vec3 pos, Quat rot) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<std::unique_ptr<BodyState>> bodies_;
  std::vector<std::unique_ptr<ColliderState>> colliders_;
  std::vector<std::unique_ptr<JointState>> joints_;
  std::vector<BodyState*> writeOrder_;
  bool structureDirty_ = true;
  bool nestedBodies_ = false;  // a body under another body's object: moved when its parent is written
  bool stepping_ = false;      // inside Bullet's step: no rebuilding from queries
  bool readdAll_ = false;
  uint64_t lastChangeCount_ = ~0ull;
  uint64_t nextJointOrder_ = 1;
  uint64_t step_ = 0;
  Vec3 gravity_{0, -9.81f, 0};
  uint32_t ignore_[32] = {};

  // Contact tracking, per collider pair (lower id first).
  struct PairKey {
    uint64_t a, b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
  };
  struct PairKeyHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
  };
  struct PairRecord {
    Ref<Collider> a, b;
    bool trigger = false;
    uint64_t lastStep = 0;
  };
  std::unordered_map<PairKey, PairRecord, PairKeyHash> pairs_;

  // Scratch for one step.
  struct Touch {
    ColliderState* a;
    ColliderState* b;
    const btPersistentManifold* manifold;
    int points[MANIFOLD_CACHE_SIZE];
    int count;
    bool aIsBody0;
  };
  std::vector<Touch> touches_;
  Contact contact_;
  std::vector<ModifyPairData> modifyData_;
  std::vector<ContactPair> modifyPairs_;
  struct Excluded {
    btManifoldPoint* point;
    btScalar distance;
  };
  std::vector<Excluded> excluded_;
  std::vector<std::pair<const void*, float>> caps_;
  std::vector<Ref<Component>> targets_;
  // Notifications of one step, built before the first callback runs.
  struct Pending {
    int type;  // 0 begin, 1 stay, 2 exit
    bool trigger;
    Ref<Collider> a, b;
    Vec3 impulse;
    Vec3 relVel;
    size_t pointStart, pointCount;
  };
  std::vector<Pending> pending_;
  std::vector<ContactPoint> pendingPoints_;
  bool inStep_ = false;
  void Deliver(Collider* self, Collider* other, const Pending& e, bool flip);
  std::vector<JointState*> breaking_;
  struct BreakNotice {
    Ref<Object> holder;
    float force;
  };
  std::vector<BreakNotice> notices_;
  void NotifyBreak(Object& holder, float force);
};

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine::detail
