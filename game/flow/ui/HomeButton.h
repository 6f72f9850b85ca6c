#pragma once
// The back-to-map button of the build screen. It exists only once the player has gone past the
// first levels ("MaxLevel" above 2), and hides when the run is launched.
#include "engine/core/Component.h"

class HomeButton : public engine::Component {
 public:
  /// Up to this "MaxLevel" the button is switched off at creation.
  static constexpr int kHiddenUpToMaxLevel = 2;

  /// Switches the button's object off.
  void Hide();

  void OnCreate() override;
  void OnTeardown() override;

  static void Register();
};
