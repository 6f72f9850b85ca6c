#pragma once
// The physics components and physics materials as designer data: kinds "Rigidbody",
// "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "FixedJoint",
// "HingeJoint", "ConfigurableJoint"; a collider's `material` is the resource path of a
// physics material file ("physics/Ice" reads assets/physics/Ice.json:
// {"kind": "PhysicsMaterial", "fields": {"dynamicFriction": 0.05, ...}}). A mesh collider's
// `mesh` names a render mesh; its loader comes with the render kinds.
namespace engine {

/// Registers the kinds and the physics-material loader; running it again is harmless.
/// `PhysicsModule()` runs it at start.
void RegisterPhysicsKinds();

}  // namespace engine
