#pragma once
// The rewarded refill: a ticket or a rewarded advertisement ("fuel_reward") adds `fuelAmount`
// units and raises `OnGet`.
#include "engine/core/Component.h"
#include "engine/data/SceneEvent.h"

class EnergyReward : public engine::Component {
 public:
  /// Units added by one refill.
  int fuelAmount = 1;
  /// Raised after the refill was paid (scene data: close the window, play a sound).
  engine::SceneEvent OnGet;

  /// Bound to the refill button: asks for the reward.
  void UI_Get();

  static void Register();
  static constexpr const char* kPlacement = "fuel_reward";

 private:
  void OnReward(bool paidByTicket);
};
