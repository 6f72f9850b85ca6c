/*
 * Gathers the registrations into one call, with the level, part and vehicle physics kinds ahead of
 * the construction ones. Each class describes its own fields in its Register.
 */
#include "game/vehicle/construction/ConstructionKinds.h"

#include "game/levels/LevelsKinds.h"
#include "game/vehicle/construction/BuildTutorials.h"
#include "game/vehicle/construction/BuyPart.h"
#include "game/vehicle/construction/ConstructGridDrawer.h"
#include "game/vehicle/construction/DeMergeCell.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeEffect.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/construction/NewPartUI.h"
#include "game/vehicle/construction/SaveManager.h"
#include "game/vehicle/parts/PartKinds.h"
#include "game/vehicle/physics/VehiclePhysicsKinds.h"

void RegisterConstructionKinds() {
  RegisterLevelsKinds();
  RegisterPartKinds();
  // Wheel templates carry wheel controllers.
  RegisterVehiclePhysicsKinds();
  // Also installs the construction site through which parts look up cells and pass on presses,
  // drag steps and releases.
  Grid::Register();
  SaveManager::Register();
  MergeGrid::Register();
  MergeCell::Register();
  DeMergeCell::Register();
  MergeEffect::Register();
  ConstructGridDrawer::Register();
  BuyPart::Register();
  NewPartUI::Register();
  RegisterBuildTutorials();
}
