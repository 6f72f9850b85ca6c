#include "game/GameStartup.h"

#include "game/flow/DebugController.h"
#include "game/flow/MigrationManager.h"
#include "game/flow/economy/EnergyController.h"
#include "game/flow/economy/TicketInApp.h"
#include "game/foundation/TimerExtension.h"
#include "game/services/publisher/MediationAdvertisingConfiguration.h"

void RegisterGameStartupHooks() {
  TimerExtension::RegisterStartupHook();
  MigrationManager::RegisterStartupHook();
  TicketInApp::RegisterStartupHook();
  EnergyController::RegisterStartupHook();
  DebugController::RegisterStartupHook();
  MediationAdvertisingConfiguration::RegisterStartupHook();
}
