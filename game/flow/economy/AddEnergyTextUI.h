#pragma once
// An element shown only while energy is in use: when switched on, it switches its own object off
// unless the game settings use energy.
#include "engine/core/Component.h"

class AddEnergyTextUI : public engine::Component {
 public:
  void OnEnable() override;
  static void Register();
};
