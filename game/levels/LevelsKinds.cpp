/*
 * Registers the vehicle part kinds first, then the level kind.
 */
#include "game/levels/LevelsKinds.h"

#include "game/levels/Level.h"
#include "game/vehicle/parts/VehiclePartsKinds.h"

void RegisterLevelsKinds() {
  RegisterVehiclePartsKinds();
  Level::Register();
}
