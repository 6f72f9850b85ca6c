#pragma once
// The controller of interstitial advertisements (loaded, never shown, in this game).
#include "game/services/publisher/AdvertisingController.h"
#include "game/services/publisher/InterstitialModuleImplementor.h"

class InterstitialController : public AdvertisingController<InterstitialModuleImplementor> {
 public:
  /// An interstitial cannot be hidden: the error line, `IsShowing` cleared and the callback
  /// told Error (nothing is thrown).
  void HideInterstitial(Callback callback);

 protected:
  bool IsModuleAvailable(const InterstitialModuleImplementor& module) const override {
    return module.IsInterstitialAvailable();
  }
};
