/*
 * Picks a nozzle from the side of the first neighbour found, turns it, and later reads the thrust
 * from that nozzle's axes. UpdateStateChild stores the facing and the pivot together, and
 * GetForceDir relies on both matching.
 */
#include "game/vehicle/parts/RocketPart.h"

#include <array>

#include "engine/core/Log.h"
#include "game/foundation/DirectionConversion.h"
#include "game/vehicle/parts/MountOrientation.h"

void RocketPart::SetUp() {
  TurboPart::SetUp();
  if (object().childCount() < 2)
    engine::Log::Error("RocketPart '" + object().name() + "': the template needs two nozzle children, it has " +
                       std::to_string(object().childCount()) + "; the missing nozzle never pushes");
}

engine::Object* RocketPart::Nozzle(size_t index) const { return object().child(index); }

engine::Vec3 RocketPart::GetForceDir() const {
  const engine::Object* pivot = _forcePivot.get();
  if (!pivot) return engine::Vec3(0);
  if (_orientation == IndexDirection::Right) return -pivot->transform().right();
  return pivot->transform().up();
}

void RocketPart::UpdateStateChild() {
  std::array<Part*, 4> neighbors{};
  int count = 0;
  GetNeighborParts(false, neighbors, count);
  engine::Object* nozzle0 = Nozzle(0);
  engine::Object* nozzle1 = Nozzle(1);
  // Without a neighbour the last facing, pivot and active nozzle stay as they were; a rocket never
  // mounted still has no pivot and so no thrust.
  if (count == 0) {
    if (nozzle0) nozzle0->transform().SetLocalPosition(engine::Vec3(0));
    return;
  }
  for (const Part* n : neighbors) {
    if (!n) continue;
    _orientation = DirectionConversion::GetDirection(MountOrientation::NeighborAngle(*this, *n));
    break;
  }
  const bool right = _orientation == IndexDirection::Right;
  // Set before the null checks, so a missing nozzle leaves the pivot empty and the thrust zero.
  _forcePivot = right ? nozzle1 : nozzle0;
  if (nozzle0) nozzle0->SetActive(!right);
  if (nozzle1) nozzle1->SetActive(right);
  if (!nozzle0) return;
  // Euler degrees, z then x then y: each turns nozzle 0's up axis to the thrust of that facing.
  switch (_orientation) {
    // For Up, z 90 takes the nozzle's up axis to -x and y 180 takes it on to +x of the rocket.
    // Down also ends at +x, with the nozzle flipped over by its x turn; for Left the z and x half
    // turns cancel out, leaving +y.
    case IndexDirection::Up: nozzle0->transform().SetLocalEulerAngles({0, 180, 90}); break;
    case IndexDirection::Down: nozzle0->transform().SetLocalEulerAngles({180, 180, 90}); break;
    case IndexDirection::Left: nozzle0->transform().SetLocalEulerAngles({180, 180, 180}); break;
    // Nozzle 1 serves this side and keeps its template rotation.
    case IndexDirection::Right: break;
  }
}
