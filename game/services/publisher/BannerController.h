#pragma once
// The controller of banners. Nothing in this game wants a banner, so every re-application of
// the banner's visibility hides it.
#include <optional>

#include "game/services/publisher/AdvertisingController.h"
#include "game/services/publisher/BannerModuleImplementor.h"

class BannerController : public AdvertisingController<BannerModuleImplementor> {
 public:
  void ShowBanner(const std::string& placement, Callback callback);
  /// Not showing: Success. Showing: hidden on its module, Success. Showing without the
  /// banner's service: Error and the line "No active banner showing".
  void HideBanner(Callback callback);

 protected:
  bool IsModuleAvailable(const BannerModuleImplementor& module) const override { return module.IsBannerAvailable(); }
  /// An opening's result goes to the pending callback, which is cleared.
  void AfterOpened(AdActionResultType result) override { RunPendingCallback(result); }

 private:
  std::optional<AdvertisingServiceInfo<BannerModuleImplementor>> _shownBanner;
};
