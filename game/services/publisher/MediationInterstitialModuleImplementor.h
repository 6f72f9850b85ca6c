#pragma once
// The mediation service's interstitial module: it keeps one interstitial loaded (this game
// never shows it), retries failed loads, and reports every load request ("ad_inter_request").
#include <string>

#include "game/services/publisher/InterstitialModuleImplementor.h"
#include "game/services/publisher/MediationFullScreenModule.h"

class MediationInterstitialModuleImplementor : public MediationFullScreenModule<InterstitialModuleImplementor> {
 public:
  MediationInterstitialModuleImplementor(IAdvertisingService* service, const MediationSdkSettings& settings,
                                         engine::Component* runner)
      : MediationFullScreenModule(service, settings, runner) {}

  void Initialize() override;
  void LoadInterstitial();
  bool IsInterstitialAvailable() const override;
  /// Interstitials are not shown by this game: one warning line.
  void ShowInterstitial(const std::string& placement) override;

 protected:
  void Load() override { LoadInterstitial(); }

 private:
  void Hidden(std::string unit, MediationAdInfo info);

  /// Interstitials closed.
  int _countInter = 0;
  /// Load requests since the last close (a successful load does not reset it).
  int _retryInterCount = 0;
};
