/*
 * Draws the bar from the energy store each time the energy changes while the bar is enabled.
 * OnEnable subscribes UpdateState and OnDisable removes it; with energy off in the settings, the
 * bar switches its object off before subscribing.
 */
#include "game/flow/economy/EnergyBarUI.h"

#include "engine/data/Registry.h"
#include "game/flow/GameSettingsWrapper.h"
#include "game/flow/economy/EnergyController.h"
#include "game/flow/economy/EnergySettingsWrapper.h"
#include "game/services/publisher/Kestrova.h"

void EnergyBarUI::OnEnable() {
  if (!GameSettingsWrapper::GameSettings().useEnergy) {
    object().SetActive(false);
    return;
  }
  EnergyController::OnEnergyChanged.Add(this, &EnergyBarUI::UpdateState);
  // The event reports only later changes, so the current state is drawn once here.
  UpdateState();
}

void EnergyBarUI::OnDisable() { EnergyController::OnEnergyChanged.Remove(this, &EnergyBarUI::UpdateState); }

void EnergyBarUI::UpdateState() {
  const EnergySettings& settings = EnergySettingsWrapper::Settings();
  const int energy = EnergyController::Energy();
  const bool full = energy == settings.MaxEnergy;
  if (engine::Object* o = timerText.get()) o->SetActive(!full);
  if (engine::Object* o = fullText.get()) o->SetActive(full);
  // The threshold is inclusive: with ShowAddButtonBefore 3, energy 3 can bring the offer and
  // energy 4 cannot.
  const bool offer = Kestrova::IsAdAvailable(AdType::RewardedVideo) && energy <= settings.ShowAddButtonBefore;
  if (engine::Object* o = plusObject.get()) o->SetActive(offer);
  if (engine::Button* b = plusButton.get()) b->SetInteractable(offer);
}

void EnergyBarUI::Register() {
  engine::Kind<EnergyBarUI>("EnergyBarUI")
      .Field("timerText", &EnergyBarUI::timerText)
      .Field("fullText", &EnergyBarUI::fullText)
      .Field("plusObject", &EnergyBarUI::plusObject)
      .Field("plusButton", &EnergyBarUI::plusButton);
}
