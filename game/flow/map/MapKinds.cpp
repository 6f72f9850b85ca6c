/*
 * One call registers the map's kinds so that scenes can use them, and the other runs the static
 * reset of the map classes that have one.
 */
#include "game/flow/map/MapKinds.h"

#include "game/flow/map/BlockPointController.h"
#include "game/flow/map/ContinueButton.h"
#include "game/flow/map/LevelBlockPoint.h"
#include "game/flow/map/LevelPoint.h"
#include "game/flow/map/MapBuilder.h"
#include "game/flow/map/MapCamera.h"

// The kinds' designer fields are registered along with them.
void RegisterMapKinds() {
  MapBuilder::Register();
  BlockPointController::Register();
  LevelBlockPoint::Register();
  LevelPoint::Register();
  ContinueButton::Register();
  MapCamera::Register();
}

void ResetMapStatics() {
  MapBuilder::ResetStatics();
  LevelPoint::ResetStatics();
  ContinueButton::ResetStatics();
  MapCamera::ResetStatics();
}
