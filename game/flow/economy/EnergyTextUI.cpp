/*
 * Keeps a label in step with the energy store by listening to its change event between enable and
 * disable. The text is rebuilt from the store's current values, so no count is kept here.
 */
#include "game/flow/economy/EnergyTextUI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/flow/economy/EnergyController.h"
#include "game/flow/economy/EnergySettingsWrapper.h"

void EnergyTextUI::OnCreate() {
  _text = object().GetComponent<engine::Text>();
  if (!_text) engine::Log::Warning("EnergyTextUI on '" + object().name() + "': no Text on its object; shows nothing");
}

void EnergyTextUI::OnEnable() {
  EnergyController::OnEnergyChanged.Add(this, &EnergyTextUI::UpdateText);
  // The event tells only of later changes; without this call the label would keep its old text
  // until the next one.
  UpdateText();
}

void EnergyTextUI::OnDisable() { EnergyController::OnEnergyChanged.Remove(this, &EnergyTextUI::UpdateText); }

void EnergyTextUI::UpdateText() {
  if (engine::Text* text = _text.get())
    text->SetText(engine::Format(format, EnergyController::Energy(), EnergySettingsWrapper::Settings().MaxEnergy));
}

void EnergyTextUI::Register() { engine::Kind<EnergyTextUI>("EnergyTextUI").Field("format", &EnergyTextUI::format); }
