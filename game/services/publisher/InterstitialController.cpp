/*
 * Refuses a hide request: the showing flag is cleared first, so the callback already sees it
 * false.
 */
#include "game/services/publisher/InterstitialController.h"

#include "game/services/publisher/Kestrova.h"

void InterstitialController::HideInterstitial(Callback callback) {
  IsShowing = false;
  Call(callback, AdActionResultType::Error);
  Kestrova::LogError("HideInterstitial method for IInterstitial not implemented");
}
