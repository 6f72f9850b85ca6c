#pragma once
// The controller of rewarded advertisements.
#include "game/services/publisher/AdvertisingController.h"
#include "game/services/publisher/RewardedVideoModuleImplementor.h"

class RewardedVideoController : public AdvertisingController<RewardedVideoModuleImplementor> {
 public:
  /// Shows on the first service that has an advertisement ready; NotAvailable while one shows
  /// or when none is ready.
  void ShowVideo(const std::string& placement, Callback callback);
  /// A rewarded advertisement cannot be hidden: the error line, `IsShowing` cleared and the
  /// callback told Error (nothing is thrown).
  void HideVideo(Callback callback);

 protected:
  bool IsModuleAvailable(const RewardedVideoModuleImplementor& module) const override {
    return module.IsVideoAvailable();
  }
};
