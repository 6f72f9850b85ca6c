#include "game/flow/economy/EnergyController.h"

#include "engine/core/Application.h"
#include "game/flow/GameSettingsWrapper.h"
#include "game/flow/economy/EnergySettingsWrapper.h"

void EnergyController::Initialize() {
  if (!GameSettingsWrapper::GameSettings().useEnergy) return;
  _settings = EnergySettingsWrapper::Settings();
  SetEnergy(engine::Preferences::GetInt(kLastEnergyKey, _settings.DefaultEnergyCount));
}

void EnergyController::RegisterStartupHook() {
  engine::Application::AddStartupHook(engine::StartupStage::AfterSceneLoad, 0, "EnergyController.Initialize",
                                      &EnergyController::Initialize);
}
