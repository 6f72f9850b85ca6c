#pragma once
// The energy bar: the countdown while the energy is below the maximum, the "full" text at the
// maximum, and the refill offer's plus button while a rewarded advertisement is available and
// the energy is at most the designer's threshold. It hides itself when energy is not in use.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class EnergyBarUI : public engine::Component {
 public:
  /// Shown while the energy is below the maximum.
  engine::Ref<engine::Object> timerText;
  /// Shown at the maximum.
  engine::Ref<engine::Object> fullText;
  /// Shown while the refill is offered.
  engine::Ref<engine::Object> plusObject;
  /// Interactable while the refill is offered.
  engine::Ref<engine::Button> plusButton;

  void OnEnable() override;
  void OnDisable() override;

  /// Refreshes the bar from the energy; runs when it is switched on and when the energy changes
  /// (not when advertisement availability changes on its own).
  void UpdateState();

  static void Register();
};
