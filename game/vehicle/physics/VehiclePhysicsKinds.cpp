/*
 * Gathers the part kinds and the physics components behind one call; a new component in this
 * folder needs its own Register line here to join them.
 */
#include "game/vehicle/physics/VehiclePhysicsKinds.h"

#include "game/vehicle/parts/PartKinds.h"
#include "game/vehicle/physics/Clay.h"
#include "game/vehicle/physics/ForceField.h"
#include "game/vehicle/physics/GenerateCustomCollider.h"
#include "game/vehicle/physics/PhysicsController.h"
#include "game/vehicle/physics/RewardDirt.h"
#include "game/vehicle/physics/WheelController.h"

void RegisterVehiclePhysicsKinds() {
  RegisterPartKinds();
  PhysicsController::Register();
  GenerateCustomCollider::Register();
  ForceField::Register();
  RewardDirt::Register();
  Clay::Register();
  WheelController::Register();
}
