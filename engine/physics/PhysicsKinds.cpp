/*
 * Describes the physics components and their nested records to the data layer, pairing each field
 * name with a member pointer. The `RecordFields` specialisations cover plain structs, the `Kind`
 * objects cover components, and two templates add the fields that colliders or joints have in
 * common. `RegisterPhysicsKinds` ties it together: it registers the enums, installs the material
 * loader, then declares each kind. The quoted names are what designer data refers to, so renaming
 * one breaks existing files while renaming a C++ member does not.
 */
#include "engine/physics/PhysicsKinds.h"

#include "engine/data/Registry.h"
#include "engine/data/SharedAssets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// These specialisations have to stand above the first code that uses them, here the `Codec` call
// in the loader and the hinge's fields; C++ does not allow a template to be specialised after it
// has been instantiated.
template <>
struct RecordFields<PhysicsMaterial> {
  static void Describe(FieldList<PhysicsMaterial>& f) {
    f.Field("dynamicFriction", &PhysicsMaterial::dynamicFriction)
        .Field("staticFriction", &PhysicsMaterial::staticFriction)
        .Field("bounciness", &PhysicsMaterial::bounciness)
        .Field("frictionCombine", &PhysicsMaterial::frictionCombine)
        .Field("bounceCombine", &PhysicsMaterial::bounceCombine);
  }
};
template <>
struct RecordFields<JointMotor> {
  static void Describe(FieldList<JointMotor>& f) {
    f.Field("targetVelocity", &JointMotor::targetVelocity)
        .Field("force", &JointMotor::force)
        .Field("freeSpin", &JointMotor::freeSpin);
  }
};
template <>
struct RecordFields<JointSpring> {
  static void Describe(FieldList<JointSpring>& f) {
    f.Field("spring", &JointSpring::spring)
        .Field("damper", &JointSpring::damper)
        .Field("targetPosition", &JointSpring::targetPosition);
  }
};
// Angles stay in degrees, as in the struct; nothing is converted on the way in.
template <>
struct RecordFields<JointLimits> {
  static void Describe(FieldList<JointLimits>& f) {
    f.Field("min", &JointLimits::min).Field("max", &JointLimits::max).Field("bounciness", &JointLimits::bounciness);
  }
};

namespace {

// A physics material file is a record like the others ({"kind": ..., "fields": {...}}); it is
// read here rather than as an Asset so colliders keep sharing materials by pointer.
std::shared_ptr<PhysicsMaterial> LoadPhysicsMaterial(const std::string& path, std::string& why) {
  // Failure is reported by returning null with the reason in `why`; nothing is logged or thrown
  // here on those paths. An empty file name means the path was refused, and the message then
  // quotes the path as given.
  std::string file = Resources::FileOf(path);
  if (file.empty()) {
    why = "unsafe physics material path '" + path + "'";
    return nullptr;
  }
  Json doc;
  std::string error;
  if (!Resources::ReadJsonFile(file, doc, error)) {
    // A missing file is told apart by its exact error text, so that text must stay in step with
    // `ReadJsonFile`. This message names both the resource path and the file looked for; other
    // errors name the file alone.
    why = error == "missing file" ? "no physics material '" + path + "' (" + file + ")" : file + ": " + error;
    return nullptr;
  }
  // The object test comes first because looking up a key needs an object. A file without `kind` is
  // refused as well, since the default does not match.
  if (!doc.is_object() || doc.value("kind", std::string()) != "PhysicsMaterial") {
    why = file + ": not a physics material (field 'kind' must be \"PhysicsMaterial\")";
    return nullptr;
  }
  // Starts from the struct's defaults, so a file with no `fields` entry is still valid and gives,
  // for example, a dynamic friction of 0.6.
  auto m = std::make_shared<PhysicsMaterial>();
  ReadContext ctx(file, ReadMode::Replace);
  ctx.SetOwner("record PhysicsMaterial");
  if (auto it = doc.find("fields"); it != doc.end()) Codec<PhysicsMaterial>::Read(*m, *it, ctx, nullptr);
  return m;
}

// Adds the fields every collider kind shares. They are members of `Collider`, so `C` must derive
// from it; a new common field belongs here rather than in each kind.
template <class C>
void ColliderFields(Kind<C>& k) {
  k.Field("isTrigger", &Collider::isTrigger)
      .Field("material", &Collider::material)
      .Field("hasModifiableContacts", &Collider::hasModifiableContacts)
      .Field("center", &Collider::center);
}

// The joint counterpart, used by all three joint kinds.
template <class J>
void JointFields(Kind<J>& k) {
  k.Field("connectedBody", &Joint::connectedBody)
      .Field("anchor", &Joint::anchor)
      .Field("axis", &Joint::axis)
      .Field("breakForce", &Joint::breakForce)
      .Field("breakTorque", &Joint::breakTorque)
      .Field("enableCollision", &Joint::enableCollision);
}

}  // namespace

void RegisterPhysicsKinds() {
  RegisterEnum<Interpolation>({{"None", Interpolation::None}, {"Interpolate", Interpolation::Interpolate}});
  // Data refers to modes by name, so the order of this list is free. The enum's own numbers are
  // not: `CombineMaterialValue` ranks modes by them.
  RegisterEnum<CombineMode>({{"Average", CombineMode::Average},
                             {"Minimum", CombineMode::Minimum},
                             {"Multiply", CombineMode::Multiply},
                             {"Maximum", CombineMode::Maximum}});
  RegisterEnum<JointMotion>(
      {{"Locked", JointMotion::Locked}, {"Limited", JointMotion::Limited}, {"Free", JointMotion::Free}});
  // Lets a collider's `material` path resolve to a shared object.
  SharedAssets<PhysicsMaterial>::SetLoader("physics material", &LoadPhysicsMaterial);

  Kind<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("interpolation", &Rigidbody::interpolation)
      .Field("centerOfMass", &Rigidbody::centerOfMass)
      .Field("constraints", &Rigidbody::constraints)
      .Operation("WakeUp", &Rigidbody::WakeUp);

  // A named variable, unlike the temporary for `Rigidbody`, because `ColliderFields` takes a
  // non-const reference.
  Kind<BoxCollider> box("BoxCollider");
  ColliderFields(box);
  box.Field("size", &BoxCollider::size);

  Kind<SphereCollider> sphere("SphereCollider");
  ColliderFields(sphere);
  sphere.Field("radius", &SphereCollider::radius);

  Kind<CapsuleCollider> capsule("CapsuleCollider");
  ColliderFields(capsule);
  capsule.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);

  Kind<MeshCollider> mesh("MeshCollider");
  ColliderFields(mesh);
  mesh.Field("mesh", &MeshCollider::mesh).Field("convex", &MeshCollider::convex);

  // Has no fields of its own: the pose it holds is taken from the bodies, not from data.
  Kind<FixedJoint> fixed("FixedJoint");
  JointFields(fixed);

  Kind<HingeJoint> hinge("HingeJoint");
  JointFields(hinge);
  // Each part has its own switch, so a record can carry motor, spring or limit values while that
  // part is off.
  hinge.Field("useMotor", &HingeJoint::useMotor)
      .Field("motor", &HingeJoint::motor)
      .Field("useSpring", &HingeJoint::useSpring)
      .Field("spring", &HingeJoint::spring)
      .Field("useLimits", &HingeJoint::useLimits)
      .Field("limits", &HingeJoint::limits);

  Kind<ConfigurableJoint> configurable("ConfigurableJoint");
  JointFields(configurable);
  // Motions left out of a record keep the class default, `Free`, so a limit does nothing until its
  // axis is set to `Limited`. One `linearLimit` serves all three linear axes: 0.1 lets each
  // limited one move 0.1 m, while angular X has separate low and high ends.
  configurable.Field("secondaryAxis", &ConfigurableJoint::secondaryAxis)
      .Field("xMotion", &ConfigurableJoint::xMotion)
      .Field("yMotion", &ConfigurableJoint::yMotion)
      .Field("zMotion", &ConfigurableJoint::zMotion)
      .Field("angularXMotion", &ConfigurableJoint::angularXMotion)
      .Field("angularYMotion", &ConfigurableJoint::angularYMotion)
      .Field("angularZMotion", &ConfigurableJoint::angularZMotion)
      .Field("linearLimit", &ConfigurableJoint::linearLimit)
      .Field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit)
      .Field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit)
      .Field("angularYLimit", &ConfigurableJoint::angularYLimit)
      .Field("angularZLimit", &ConfigurableJoint::angularZLimit);
}

}  // namespace engine
