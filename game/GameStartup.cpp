/*
 * Ties the game's modules together at the level of the whole process, in two halves.
 * RegisterGameStartupHooks runs before a start: it connects the map's unlock event to the sound
 * manager and lets each module register its own start-up hook. ResetGameStatics runs between
 * starts and takes the modules' static state back, module by module. The reset registers no hooks,
 * so the next start needs RegisterGameStartupHooks called again.
 */
#include "game/GameStartup.h"

#include "game/effects/OutlineSystem.h"
#include "game/flow/DebugController.h"
#include "game/flow/EndLevelUI.h"
#include "game/flow/GameManager.h"
#include "game/flow/MigrationManager.h"
#include "game/flow/SoundManager.h"
#include "game/flow/map/LevelPoint.h"
#include "game/flow/MoneyReward.h"
#include "game/flow/economy/DailyController.h"
#include "game/flow/economy/EnergyController.h"
#include "game/flow/economy/Gift.h"
#include "game/flow/economy/GiftUI.h"
#include "game/vehicle/parts/SkinChanger.h"
#include "game/flow/economy/TicketInApp.h"
#include "game/flow/map/MapKinds.h"
#include "game/flow/ui/BackOnEscape.h"
#include "game/flow/ui/BlockInteractable.h"
#include "game/flow/ui/TutorialHand.h"
#include "game/foundation/TimerExtension.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/levels/objects/DieLineSpawner.h"
#include "game/levels/objects/FinishTrigger.h"
#include "game/levels/objects/LevelObjectsKinds.h"
#include "game/levels/track/SplineProgress.h"
#include "game/services/QorKestrovaHelper.h"
#include "game/services/RewardController.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/MediationAdvertisingConfiguration.h"
#include "game/services/publisher/OutsideServices.h"
#include "game/services/publisher/StandInJournal.h"
#include "game/services/publisher/WrenAnalytics.h"
#include "game/vehicle/construction/BuyPart.h"
#include "game/vehicle/construction/DeMergeCell.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/construction/PartDrag.h"
#include "game/vehicle/parts/Car.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PlayerPart.h"

namespace {

// The map knows the flow, not the other way round: the unlock sound is connected here, where
// both are known, for the whole process.
void PlayUnlockSound() {
  // The manager is looked up when an unlock happens, not when the hook is registered, so it may be
  // created or replaced later; with none alive the unlock is silent.
  if (SoundManager* sounds = SoundManager::Instance.get()) sounds->UnlockSound();
}

}  // namespace

void RegisterGameStartupHooks() {
  // A free function that holds no object, so the subscription cannot outlive a sound manager it
  // points to.
  LevelPoint::OnUnlock.Add(&PlayUnlockSound);
  TimerExtension::RegisterStartupHook();
  MigrationManager::RegisterStartupHook();
  RegisterLevelObjectsStartupHooks();
  TicketInApp::RegisterStartupHook();
  EnergyController::RegisterStartupHook();
  DebugController::RegisterStartupHook();
  MediationAdvertisingConfiguration::RegisterStartupHook();
}

// A static that is added to a module needs its reset reached from here, or its value carries over
// into the next start in the same process.
void ResetGameStatics() {
  GameManager::ResetStatics();
  EndLevelUI::ResetStatics();
  EnergyController::ResetStatics();
  MoneyUI::ResetStatics();
  MoneyReward::ResetStatics();
  BuyPart::ResetStatics();
  TutorialHand::ResetStatics();
  SplineProgress::ResetStatics();
  // Empties the listener list, so a listener from an earlier run is not called in the next.
  FinishTrigger::OnPlayerEndLevel.Clear();
  DieLineSpawner::ResetStatics();
  TicketInApp::ResetStatics();
  DailyController::ResetStatics();
  SkinChanger::ResetStatics();
  Gift::ResetStatics();
  GiftUI::ResetStatics();
  BlockInteractable::ResetStatics();
  ResetMapStatics();
  BackOnEscape::ResetStatics();
  Part::ResetStatics();
  PlayerPart::Instance.Reset();
  Car::ResetStatics();
  Grid::ResetStatics();
  MergeGrid::ResetStatics();
  MergeCell::OnUpdateState.Clear();
  // Drops the selection, which would otherwise still name a cell of the earlier run.
  MergeCell::SetSelectedCell(nullptr);
  DeMergeCell::Active = false;
  PartDrag::ResetStatics();
  OutlineSystem::ResetStatics();
  RewardController::ResetStatics();
  QorKestrovaHelper::ResetStatics();
  Kestrova::ResetStatics();
  MediationAdvertisingConfiguration::Reset();
  WrenAnalytics::ResetInstances();
  OutsideServices::InstallStandIns();
  StandInJournal::Clear();
  TimerExtension::Reset();
}
