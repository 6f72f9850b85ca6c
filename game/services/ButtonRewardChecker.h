#pragma once
// Keeps a reward button pressable exactly while the reward can be paid: a ticket is left, or
// a rewarded advertisement is ready. The SDK is asked only when no ticket is left.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class ButtonRewardChecker : public engine::Component {
 public:
  void OnCreate() override;
  void OnFrame() override;

  static void Register();

 private:
  /// The button on its own object, found at creation.
  engine::Ref<engine::Button> _button;
};
