#pragma once
// A trigger volume that pushes every body with a collider inside it along the volume's negative
// up axis, each physics step.
#include "engine/core/Component.h"

class ForceField : public engine::Component {
 public:
  /// Continuous force (N) on each collider's body, per collider inside.
  float force = 0;

  void OnTriggerStay(engine::Collider& other) override;

  static void Register();
};
