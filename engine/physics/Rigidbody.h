#pragma once
// A simulated body. Its colliders are the colliders on its object and on descendants that
// have no body of their own. The body's pose is its object's transform: code that moves the
// transform (or a parent of it) moves the body before the next step and before joints are
// made; after each step the simulated pose is written back.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Joint;
namespace detail {
struct BodyState;
class World;
}

/// How `AddForce` and friends interpret their vector.
enum class ForceMode {
  Force,           ///< N, continuous over the step, scaled by mass
  Acceleration,    ///< m/s², continuous, independent of mass
  Impulse,         ///< N·s, instant
  VelocityChange,  ///< m/s, instant, independent of mass
};

enum class Interpolation { None, Interpolate };

/// Axes a body may not move or turn along (world axes), combined as flags.
enum RigidbodyConstraints : int {
  kFreezeNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
};

class Rigidbody : public Component {
 public:
  // Designer fields (read at every step; a change takes effect at the next step).
  /// kg. 0 or less on a dynamic body is raised to `kMinimumMass` with one log line.
  float mass = 1.0f;
  /// Linear damping per second (0: none).
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  /// A kinematic body is moved by code only and pushes dynamic bodies without being pushed.
  bool isKinematic = false;
  /// Rendered transforms are interpolated between the last two steps.
  Interpolation interpolation = Interpolation::None;
  /// Centre of mass relative to the object, in its local frame (m).
  Vec3 centerOfMass{0};
  /// `RigidbodyConstraints` flags: world axes the simulation neither moves nor turns it along.
  int constraints = kFreezeNone;

  static constexpr float kMinimumMass = 1e-7f;

  Rigidbody();
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  void OnEnable() override;
  void OnDisable() override;

  /// m/s, world space.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  /// rad/s, world space.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);

  /// Centre of mass in world space.
  Vec3 worldCenterOfMass() const;

  /// The simulated pose (the transform may show an interpolated one).
  Vec3 position() const;
  Quat rotation() const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// At a world point: adds the torque the offset from the centre of mass implies.
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  /// Strength F (N in force mode), centre c, radius r, upward modifier u: a body whose nearest
  /// collider point p lies within r of c receives F·(1 − |p − c|/r) along p − (c − u·up), at p.
  void AddExplosionForce(float strength, Vec3 centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  /// Kinematic bodies: move to the pose during the next step, with the velocity that implies,
  /// so dynamic bodies are pushed along. On a dynamic body it teleports.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  bool IsSleeping() const;
  void WakeUp();

  /// Joints that hold or connect to this body.
  const std::vector<Joint*>& joints() const;

  detail::BodyState* state() const { return state_; }

 private:
  friend class detail::World;
  detail::BodyState* state_ = nullptr;
};

}  // namespace engine
