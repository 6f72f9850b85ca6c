#pragma once
// The point on the vehicle's side to which the balloon's rope is drawn.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BallTarget : public engine::Component {
 public:
  /// The last one created (none once it is gone).
  static inline engine::Ref<BallTarget> Instance;

  void OnCreate() override { Instance = this; }

  static void Register();
};
