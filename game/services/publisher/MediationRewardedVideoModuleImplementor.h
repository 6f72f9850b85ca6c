#pragma once
// The mediation service's rewarded module: it keeps one advertisement loaded at all times
// (loading again after every close and every display failure) and retries failed loads.
#include <string>

#include "game/services/publisher/MediationFullScreenModule.h"
#include "game/services/publisher/RewardedVideoModuleImplementor.h"

class MediationRewardedVideoModuleImplementor : public MediationFullScreenModule<RewardedVideoModuleImplementor> {
 public:
  MediationRewardedVideoModuleImplementor(IAdvertisingService* service, const MediationSdkSettings& settings,
                                          engine::Component* runner)
      : MediationFullScreenModule(service, settings, runner) {}

  /// Hears the mediation service's rewarded callbacks, takes its unit and loads.
  void Initialize() override;
  void LoadRewardedAd();
  /// Loaded, and the mediation service reports the unit ready.
  bool IsVideoAvailable() const override;
  /// The placement stays with the controller.
  void ShowVideo(const std::string& placement) override;

 protected:
  void Load() override { LoadRewardedAd(); }

 private:
  void Displayed(std::string unit, MediationAdInfo info);
  void DisplayFailed(std::string unit, MediationErrorInfo error, MediationAdInfo info);
  void Hidden(std::string unit, MediationAdInfo info);
  void RewardReceived(std::string unit, MediationReward reward, MediationAdInfo info);
};
