#pragma once
// The loss offer's unbreakable run.
#include "engine/core/Component.h"

class MoneyReward : public engine::Component {
 public:
  /// The unbreakable run is active for the current level: launch joints keep the unbreakable
  /// default break force and breakable parts ignore impacts. Set and cleared by the loss
  /// offers on the main thread before a run starts; read by the physics step.
  static inline bool UseChit = false;

  static void Register();
};
