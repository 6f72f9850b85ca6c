#include "game/flow/economy/EnergyController.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameSettingsWrapper.h"
#include "game/flow/economy/EnergySettingsWrapper.h"

void EnergyController::SetEnergy(int value) {
  value = std::clamp(value, 0, std::max(0, _settings.MaxEnergy));
  if (value == _energy) return;
  _energy = value;
  engine::Preferences::SetInt(kLastEnergyKey, value);
  OnEnergyChanged.Raise();
}

void EnergyController::Initialize() {
  if (!GameSettingsWrapper::GameSettings().useEnergy) return;
  _settings = EnergySettingsWrapper::Settings();
  SetEnergy(engine::Preferences::GetInt(kLastEnergyKey, _settings.DefaultEnergyCount));
}

void EnergyController::RegisterStartupHook() {
  engine::Application::AddStartupHook(engine::StartupStage::AfterSceneLoad, 0, "EnergyController.Initialize",
                                      &EnergyController::Initialize);
}

void EnergyController::ResetStatics() {
  _energy = 0;
  _settings = {};
  OnEnergyChanged.Clear();
}
