#pragma once
// The mediation service's banner module. This game never asks for a banner, so its display is
// never created; it still hears the banner callbacks and counts as available once started.
#include <string>

#include "game/services/publisher/BannerModuleImplementor.h"
#include "game/services/publisher/IAdsInitializer.h"
#include "game/services/publisher/MediationSdkSettings.h"
#include "game/services/publisher/MediationService.h"

class MediationBannerModuleImplementor : public BannerModuleImplementor, public IAdsInitializer {
 public:
  MediationBannerModuleImplementor(IAdvertisingService* service, const MediationSdkSettings& settings);

  void Initialize() override;
  bool IsBannerAvailable() const override { return _isBannerAvailable; }
  /// No banner display exists in this game: one warning line.
  void ShowBanner(const std::string& placement) override;
  void HideBanner() override {}

 private:
  void Loaded(std::string unit, MediationAdInfo info);
  void LoadFailed(std::string unit, MediationErrorInfo error);
  void Clicked(std::string unit, MediationAdInfo info);
  void RevenuePaid(std::string unit, MediationAdInfo info);

  MediationSdkSettings _settings;
  std::string _adUnitId;
  bool _isBannerAvailable = false;
};
