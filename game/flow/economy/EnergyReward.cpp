/*
 * Requests the refill's reward when the button is pressed and pays it in the callback. The energy
 * is added before OnGet is raised, so whatever the scene binds to it runs after the credit.
 */
#include "game/flow/economy/EnergyReward.h"

#include "engine/core/Delegate.h"
#include "engine/data/Registry.h"
#include "game/flow/economy/EnergyController.h"
#include "game/services/RewardController.h"

void EnergyReward::UI_Get() {
  RewardController::ShowReward(kPlacement, engine::Delegate<bool>(this, &EnergyReward::OnReward));
}

void EnergyReward::OnReward(bool) {
  EnergyController::AddEnergy(fuelAmount);
  OnGet.Invoke();
}

void EnergyReward::Register() {
  engine::Kind<EnergyReward>("EnergyReward")
      .Field("fuelAmount", &EnergyReward::fuelAmount)
      .Field("OnGet", &EnergyReward::OnGet)
      .Operation("UI_Get", &EnergyReward::UI_Get);
}
