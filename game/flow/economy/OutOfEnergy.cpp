/*
 * Binds the window reference and the `Hide` operation to the names scene data uses.
 */
#include "game/flow/economy/OutOfEnergy.h"

#include "engine/data/Registry.h"

void OutOfEnergy::Register() {
  engine::Kind<OutOfEnergy>("OutOfEnergy")
      .Field("outOfFuelWindow", &OutOfEnergy::outOfFuelWindow)
      .Operation("Hide", &OutOfEnergy::Hide);
}
