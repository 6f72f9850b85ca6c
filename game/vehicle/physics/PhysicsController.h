#pragma once
// The scene's link between soft track surfaces, wheels and the physics step. It keeps the two
// registries (soft-surface tables by collider, wheels by body) for the whole process and
// installs the contact-modification handler, which applies a surface's table to every contact
// between a body and a registered surface inside the simulation step.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactPair.h"
#include "game/vehicle/physics/CustomCollider.h"

class WheelController;

class PhysicsController : public engine::Component {
 public:
  /// The wheel on each body, by the body's instance id; the wheels add and remove themselves.
  static inline std::unordered_map<uint64_t, engine::Ref<WheelController>> Wheels =
      std::unordered_map<uint64_t, engine::Ref<WheelController>>(64);

  /// Adds the table of the collider `instanceId`. An id already registered keeps its first
  /// table (no error).
  static void Registry(uint64_t instanceId, const CustomCollider& collider);
  /// Removes the table of `instanceId`; an id that is not registered is ignored.
  static void UnRegistryCollider(uint64_t instanceId);
  /// The registered table of `instanceId`, or none.
  static const CustomCollider* FindCollider(uint64_t instanceId);
  static size_t ColliderCount() { return _colliders.size(); }

  /// The contact-modification handler: every pair whose other collider is registered is treated
  /// with that collider's table. It reads only the registries and the dirt switch.
  static void PhysicsOnContactModifyEvent(std::vector<engine::ContactPair>& pairs);
  /// One pair against `collider`'s table: soft-face contacts get the surface's friction and a
  /// maximum impulse of 0; the first qualifying contact sets the touching wheel's drag and the
  /// first with a coupling its coupling. A face index outside the table ends the pair.
  static void ComputeColliderPair(const CustomCollider& collider, engine::ContactPair& pair);

  /// Back to the state of a new process (tests, tools).
  static void ResetStatics();

  void OnCreate() override;
  void OnTeardown() override;

  static void Register();

 private:
  static inline std::unordered_map<uint64_t, CustomCollider> _colliders =
      std::unordered_map<uint64_t, CustomCollider>(64);
  // Controllers alive; the handler leaves the step with the last of them.
  static inline int _liveControllers = 0;
  bool _counted = false;
};
