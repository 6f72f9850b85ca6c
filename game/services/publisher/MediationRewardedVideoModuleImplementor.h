#pragma once
// The mediation service's rewarded module: it keeps one advertisement loaded at all times
// (reloading after every close and every display failure) and retries failed loads.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/publisher/IAdsInitializer.h"
#include "game/services/publisher/MediationRetry.h"
#include "game/services/publisher/MediationSdkSettings.h"
#include "game/services/publisher/MediationService.h"
#include "game/services/publisher/RewardedVideoModuleImplementor.h"

class MediationRewardedVideoModuleImplementor : public RewardedVideoModuleImplementor, public IAdsInitializer {
 public:
  /// `runner` is the service's component, which runs the delayed reloads.
  MediationRewardedVideoModuleImplementor(IAdvertisingService* service, const MediationSdkSettings& settings,
                                          engine::Component* runner);

  /// Hears the mediation service's rewarded callbacks, takes its unit and loads.
  void Initialize() override;
  void LoadRewardedAd();
  /// Loaded, and the mediation service reports the unit ready.
  bool IsVideoAvailable() const override;
  /// The placement stays with the controller.
  void ShowVideo(const std::string& placement) override;

  const std::string& adUnitId() const { return _adUnitId; }
  const MediationRetry& retry() const { return _retry; }

 private:
  void Loaded(std::string unit, MediationAdInfo info);
  void LoadFailed(std::string unit, MediationErrorInfo error);
  void Displayed(std::string unit, MediationAdInfo info);
  void DisplayFailed(std::string unit, MediationErrorInfo error, MediationAdInfo info);
  void Clicked(std::string unit, MediationAdInfo info);
  void RevenuePaid(std::string unit, MediationAdInfo info);
  void Hidden(std::string unit, MediationAdInfo info);
  void RewardReceived(std::string unit, MediationReward reward, MediationAdInfo info);

  MediationSdkSettings _settings;
  engine::Ref<engine::Component> _runner;
  std::string _adUnitId;
  bool _isRewardedVideoAvailable = false;
  MediationRetry _retry;
};
