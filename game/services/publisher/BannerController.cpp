/*
 * Shows a banner through the first available service and later hides it on that same service,
 * whose entry is kept from one call to the other.
 */
#include "game/services/publisher/BannerController.h"

#include "game/services/publisher/Kestrova.h"

void BannerController::ShowBanner(const std::string& placement, Callback callback) {
  const AdvertisingServiceInfo<BannerModuleImplementor>* info = FirstAvailableInfo();
  if (!info) {
    Call(callback, AdActionResultType::NotAvailable);
    return;
  }
  // The callback and state are stored before the module is called, so a result raised during that
  // call already finds them.
  advertisingHideCallback = std::move(callback);
  AdvertisingPlacement = placement;
  IsShowing = true;
  _shownBanner = *info;
  info->module()->ShowBanner(placement);
}

void BannerController::HideBanner(Callback callback) {
  if (!IsShowing) {
    Call(callback, AdActionResultType::Success);
    return;
  }
  BannerModuleImplementor* module = _shownBanner ? _shownBanner->module() : nullptr;
  if (!module) {
    Kestrova::LogInfo("No active banner showing");
    Call(callback, AdActionResultType::Error);
    return;
  }
  IsShowing = false;
  module->HideBanner();
  _shownBanner.reset();
  Call(callback, AdActionResultType::Success);
}
