#pragma once
// The mediation service's interstitial module: it keeps one interstitial loaded (this game
// never shows it), retries failed loads, and reports every load request ("ad_inter_request").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/publisher/IAdsInitializer.h"
#include "game/services/publisher/InterstitialModuleImplementor.h"
#include "game/services/publisher/MediationRetry.h"
#include "game/services/publisher/MediationSdkSettings.h"
#include "game/services/publisher/MediationService.h"

class MediationInterstitialModuleImplementor : public InterstitialModuleImplementor, public IAdsInitializer {
 public:
  MediationInterstitialModuleImplementor(IAdvertisingService* service, const MediationSdkSettings& settings,
                                         engine::Component* runner);

  void Initialize() override;
  void LoadInterstitial();
  bool IsInterstitialAvailable() const override;
  /// Interstitials are not shown by this game: one warning line.
  void ShowInterstitial(const std::string& placement) override;

  const std::string& adUnitId() const { return _adUnitId; }
  const MediationRetry& retry() const { return _retry; }

 private:
  void Loaded(std::string unit, MediationAdInfo info);
  void LoadFailed(std::string unit, MediationErrorInfo error);
  void Clicked(std::string unit, MediationAdInfo info);
  void RevenuePaid(std::string unit, MediationAdInfo info);
  void Hidden(std::string unit, MediationAdInfo info);

  MediationSdkSettings _settings;
  engine::Ref<engine::Component> _runner;
  std::string _adUnitId;
  MediationRetry _retry;
  bool _isInterstitialAvailable = false;
  /// Interstitials closed.
  int _countInter = 0;
  /// Load requests since the last close (a successful load does not reset it).
  int _retryInterCount = 0;
};
