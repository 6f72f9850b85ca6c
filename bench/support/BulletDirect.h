#pragma once
// The pieces the benchmarks build when they step Bullet directly beside our physics layer: a
// static triangle-mesh track, a fixed joint made as the layer makes one (a locked 6-DoF spring
// constraint, stiffened, with feedback), and the per-step reads the layer does (every joint's
// force, every touching pair's impulse).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace benchsupport {

/// A dynamics world set up as the layer sets up its own: default collision configuration,
/// dynamic tree broadphase, sequential-impulse solver, gravity 9.81 down.
struct World {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  World() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
  }
};

/// A static triangle mesh; keeps the vertices and indices Bullet reads from.
struct StaticMesh {
  std::vector<engine::Vec3> vertices;
  std::vector<uint32_t> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  btCollisionObject object;

  /// Builds the shape from `vertices` and `indices` and adds it to `world` with `friction`.
  void AddTo(btDiscreteDynamicsWorld& world, float friction) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = sizeof(engine::Vec3);
    array = std::make_unique<btTriangleIndexVertexArray>();
    array->addIndexedMesh(part, PHY_INTEGER);
    shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    object.setCollisionShape(shape.get());
    object.setFriction(friction);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(&object);
  }
};

struct FixedJoint {
  std::unique_ptr<btGeneric6DofSpring2Constraint> c;
  btJointFeedback fb;
};

/// Locks `a` and `b` where they stand, at `a`'s origin, as the layer's fixed joint does.
inline std::unique_ptr<FixedJoint> Lock(btDiscreteDynamicsWorld& world, btRigidBody& a, btRigidBody& b) {
  auto j = std::make_unique<FixedJoint>();
  btTransform w(btQuaternion::getIdentity(), a.getWorldTransform().getOrigin());
  j->c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, a.getWorldTransform().inverse() * w,
                                                          b.getWorldTransform().inverse() * w, RO_XYZ);
  for (int i = 0; i < 3; ++i) {
    j->c->setLimit(i, 0, 0);
    j->c->setLimit(i + 3, 0, 0);
  }
  for (int axis = 0; axis < 6; ++axis) {
    j->c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
    j->c->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
  }
  j->c->setJointFeedback(&j->fb);
  j->c->enableFeedback(true);
  world.addConstraint(j->c.get(), true);
  return j;
}

/// The sum of every joint's force in the last step (what the layer reads for the break test).
inline float JointLoads(const std::vector<std::unique_ptr<FixedJoint>>& joints) {
  float load = 0;
  for (const auto& j : joints) load += j->fb.m_appliedForceBodyA.length();
  return load;
}

/// The sum of every touching pair's normal impulse in the last step (what contact reports carry).
inline float ContactImpulses(btCollisionDispatcher& dispatcher) {
  float impulse = 0;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    btVector3 sum(0, 0, 0);
    for (int k = 0; k < m->getNumContacts(); ++k)
      sum += m->getContactPoint(k).m_normalWorldOnB * m->getContactPoint(k).m_appliedImpulse;
    impulse += sum.length();
  }
  return impulse;
}

}  // namespace benchsupport
