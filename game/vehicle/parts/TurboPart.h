#pragma once
// A thrust part: during a run the vehicle root's drive value becomes its RPM, and every physics
// step a connected thrust part pushes its main body along its thrust direction, by a designer
// curve of its speed along that direction.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/vehicle/parts/IRPMHandler.h"
#include "game/vehicle/parts/IRPMProvider.h"
#include "game/vehicle/parts/Part.h"

class TurboPart : public Part, public IRPMHandler, public IRPMProvider {
 public:
  // --- Designer fields ---
  /// Thrust strength (N at curve value 1 and RPM 1).
  float force = 0;
  /// Speed (m/s) along the thrust direction that maps to the end of the curve.
  float maxSpeed = 1;
  /// Thrust factor by speed fraction 0..1.
  engine::AnimationCurve forceFormula = engine::AnimationCurve::Constant(1);

  TurboPart() = default;
  /// A copy keeps the designer fields and starts unconnected at RPM 0.
  TurboPart(const TurboPart& other);

  bool CheckNeighborRule(const Part* part) const override;

  /// The drive input: ignored unless the part was connected at launch; otherwise RPM becomes
  /// `amount` (0 once broken). Every call is heard, even with an unchanged value.
  void Fire(float amount, bool hold) override;
  engine::Event<float>& OnRpmChange() override { return _onRpmChange; }
  float RPM() const override { return _rpm; }
  /// The world thrust direction.
  virtual engine::Vec3 GetForceDir() const = 0;

  /// At launch the part had a neighbour on one of its connection sides.
  bool Connected() const { return _connected; }

  /// The speed fraction: the length of the component-wise product of `velocity` and `direction`
  /// (deliberately not the projection on `direction`) over `maxSpeed`, clamped to 0..1. A
  /// `maxSpeed` of 0 or less gives 1, the end of the curve.
  static float SpeedRatio(engine::Vec3 velocity, engine::Vec3 direction, float maxSpeed);
  /// The force of one physics step at the main body's `velocity`: the thrust direction times
  /// `forceFormula`(speed fraction) × `force` × RPM.
  engine::Vec3 ThrustForce(engine::Vec3 velocity) const;

 protected:
  /// Part's run start (joints, dynamic bodies), then whether a connection side faces a neighbour.
  void OnGameStart() override;
  /// While connected: the thrust on the main body, at its centre of mass.
  void FixedUpdateInGame() override;

 private:
  void SetRpm(float rpm);

  engine::Event<float> _onRpmChange;
  float _rpm = 0;
  bool _connected = false;
};
