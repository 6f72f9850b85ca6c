#pragma once
// World-wide physics settings and queries. Units: metres, kilograms, seconds, newtons;
// impulse in N·s, angles in degrees at this interface.
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactPair.h"

namespace engine {

class Collider;
class Rigidbody;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Vec3 point{0};
  /// Surface normal at the hit, facing the ray's origin side.
  Vec3 normal{0};
  /// m from the origin.
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  /// Triangle index on a mesh collider, else -1.
  int faceIndex = -1;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// m/s², (0, −9.81, 0) at start; the change applies from the next step.
  static Vec3 gravity();
  static void SetGravity(Vec3 g);

  /// Whether objects on the two layers collide (the matrix is symmetric; all collide at start).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  /// The nearest hit along the ray; `maxDistance` infinity is unlimited (in practice 100 km).
  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                           uint32_t layerMask = Layers::kAll,
                                           QueryTriggers triggers = QueryTriggers::Ignore);
  /// Colliders touching the sphere, written into `out`; returns how many were written.
  static int OverlapSphere(Vec3 centre, float radius, std::span<Collider*> out, uint32_t layerMask = Layers::kAll,
                           QueryTriggers triggers = QueryTriggers::Ignore);

  /// Raised inside the simulation step with every touching pair that involves a collider
  /// marked as having modifiable contacts (see ContactPair).
  static Event<std::vector<ContactPair>&>& contactModifyEvent();

  /// One physics step: syncs moved transforms, simulates `Time::fixedDeltaTime()`, writes the
  /// poses back, then delivers contact, trigger and joint-break notifications. The frame loop
  /// runs it after the per-step callbacks; tools may call it directly.
  static void Simulate();
  /// Writes interpolated poses to the transforms of interpolating bodies (frame loop).
  static void Interpolate();
  /// Syncs moved transforms and builds pending shapes and joints now, so queries see them.
  static void SyncTransforms();

  /// Removes every body, collider and joint and restores the defaults (runtime stop).
  static void Reset();
};

}  // namespace engine
