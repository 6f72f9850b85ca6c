#pragma once
#include "game/vehicle/parts/IBreakForceProvider.h"
#include "game/vehicle/parts/Part.h"

class WheelPart : public Part, public IBreakForceProvider {
 public:
  /// Braking force handed to the wheel controller.
  float breakWheelForce = 0;

  bool CheckNeighborRule(const Part* part) const override;
  float BreakWheelForce() const override { return breakWheelForce; }

  static void Register();
};
