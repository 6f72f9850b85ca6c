/*
 * Hides the element on each enable when the settings leave energy off, and registers its kind.
 */
#include "game/flow/economy/AddEnergyTextUI.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/flow/GameSettingsWrapper.h"

void AddEnergyTextUI::OnEnable() {
  if (!GameSettingsWrapper::GameSettings().useEnergy) object().SetActive(false);
}

void AddEnergyTextUI::Register() { engine::Kind<AddEnergyTextUI>("AddEnergyTextUI"); }
