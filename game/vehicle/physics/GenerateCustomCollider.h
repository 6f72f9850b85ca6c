#pragma once
// The soft-surface maker of a track chunk: stamped onto generated chunks, it reads the chunk
// mesh's per-triangle marks (the second texture channel's v at each triangle's first vertex)
// into a contact table once, marks the chunk's collider for contact modification and, in play,
// registers the table with the physics controller while it is switched on.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/levels/track/TypeDataPair.h"
#include "game/vehicle/physics/CustomCollider.h"

namespace engine {
class Mesh;
}

class GenerateCustomCollider : public engine::Component, public IInitializableComponent {
 public:
  // --- Designer fields (copied onto each chunk by the track builder) ---
  /// The table value of the second class of faces (v from 0.1 to 0.5): 0 or more makes them soft.
  float maxImpulse = -1;
  /// Dynamic friction of contacts on soft faces.
  float friction = 0;
  /// Drag factor a wheel gets on soft faces.
  float breakForce = 0;
  /// Wheel coupling of the second class of faces; below 0 leaves the coupling alone.
  float wheelCoupling = -1;

  GenerateCustomCollider() = default;
  /// A copy keeps the designer fields and is not initialised, so it builds its own table.
  GenerateCustomCollider(const GenerateCustomCollider& other);

  /// Builds the table from the chunk's mesh and registers it (in play). Acts once per component.
  void Initialize() override;

  /// The table per triangle of `mesh` under these designer values. A triangle whose first
  /// vertex has no second-channel entry (no channel, or one too short) is an ordinary face.
  CustomCollider BuildTable(const engine::Mesh& mesh) const;

  const CustomCollider& Table() const { return _customCollider; }
  bool Initialized() const { return _initialized; }
  /// Id of the collider the table belongs to; 0 before a successful initialisation.
  uint64_t ColliderInstanceId() const { return _instanceID; }

  /// Switched on again after an initialisation: registers again.
  void OnEnable() override;
  void OnDisable() override;

  static void Register();

 private:
  void RegisterIfPlaying() const;

  CustomCollider _customCollider;
  uint64_t _instanceID = 0;
  // Run-time state only: not a designer field, so stamped values never carry it.
  bool _initialized = false;
};
