/*
 * Decides whether a rewarded advertisement may start and which callback hears the outcome.
 */
#include "game/services/publisher/RewardedVideoController.h"

#include "game/services/publisher/Kestrova.h"

void RewardedVideoController::ShowVideo(const std::string& placement, Callback callback) {
  const AdvertisingServiceInfo<RewardedVideoModuleImplementor>* info = FirstAvailableInfo();
  if (IsShowing || advertisingServiceInfos.empty()) {
    // A refused request answers its own callback directly, leaving the stored callback and
    // placement of a running advertisement untouched.
    Call(callback, AdActionResultType::NotAvailable);
    return;
  }
  advertisingHideCallback = std::move(callback);
  AdvertisingPlacement = placement;
  if (!info) {
    RunPendingCallback(AdActionResultType::NotAvailable);
    return;
  }
  // Set before the module is called, so a request made from inside ShowVideo is already refused.
  IsShowing = true;
  info->module()->ShowVideo(placement);
}

void RewardedVideoController::HideVideo(Callback callback) {
  IsShowing = false;
  Call(callback, AdActionResultType::Error);
  Kestrova::LogError("HideRewardedVideo method for IRewardedVideo not implemented");
}
