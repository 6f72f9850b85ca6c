#pragma once
// A gravity zone: while switched on, the physics world's gravity is `gravitation`; switched off,
// it goes back to the game's gravity, (0, -20, 0), which every game scene also starts under.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Gravitation : public engine::Component {
 public:
  /// m/s².
  engine::Vec3 gravitation = ResetGravity();

  /// The game's gravity outside every zone.
  static engine::Vec3 ResetGravity() { return {0, -20, 0}; }
  /// Puts the game's gravity in force.
  static void ApplyResetGravity();

  void OnEnable() override;
  void OnDisable() override;

  static void Register();
};
