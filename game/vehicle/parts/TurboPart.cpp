/*
 * `Fire` stores the drive value as RPM and raises it to the listeners. `FixedUpdateInGame` reads
 * the stored value every physics step, so the push goes on between two inputs. Both do nothing
 * until `OnGameStart` has found a neighbour.
 */
#include "game/vehicle/parts/TurboPart.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"

TurboPart::TurboPart(const TurboPart& other)
    : Part(other),
      IRPMHandler(other),
      IRPMProvider(other),
      force(other.force),
      maxSpeed(other.maxSpeed),
      forceFormula(other.forceFormula) {}

void TurboPart::OnGameStart() {
  Part::OnGameStart();
  std::array<Part*, 4> neighbors{};
  int count = 0;
  GetNeighborParts(true, neighbors, count);
  _connected = count > 0;
}

void TurboPart::Fire(float amount, bool) {
  if (!_connected) return;
  // A broken part still raises its event, with 0, so listeners such as the engine sound drop to
  // their idle level.
  SetRpm(_broken ? 0.0f : amount);
}

void TurboPart::SetRpm(float rpm) {
  _rpm = rpm;
  _onRpmChange.Raise(_rpm);
}

float TurboPart::SpeedRatio(engine::Vec3 velocity, engine::Vec3 direction, float maxSpeed) {
  // No designer scale to measure the speed against: read the curve's end rather than divide by
  // zero (NaN maxSpeed lands here too).
  if (!(maxSpeed > 0)) return 1;
  // Velocity (3, 4, 0) along direction (0, 1, 0) with `maxSpeed` 8 gives the product (0, 4, 0), so
  // 4 / 8 = 0.5. The length drops the sign: moving backwards at 4 also gives 0.5.
  return std::clamp(glm::length(velocity * direction) / maxSpeed, 0.0f, 1.0f);
}

engine::Vec3 TurboPart::ThrustForce(engine::Vec3 velocity) const {
  const engine::Vec3 d = GetForceDir();
  return d * (forceFormula.Evaluate(SpeedRatio(velocity, d, maxSpeed)) * force * _rpm);
}

void TurboPart::FixedUpdateInGame() {
  if (!_connected) return;
  if (engine::Rigidbody* body = MainBody()) body->AddForce(ThrustForce(body->velocity()), engine::ForceMode::Force);
}
