#pragma once
// The one advertising service of the game: the adapter over the outside mediation service. It
// passes the consent flags, the SDK key and the advertisement units to it, reports its start,
// and then starts its modules (rewarded, interstitial, banner, as the settings list them).
#include <memory>
#include <string>
#include <vector>

#include "game/services/publisher/AdvertisingSettings.h"
#include "game/services/publisher/IAdvertisingService.h"
#include "game/services/publisher/MediationSdkSettings.h"

class MediationAdvertisingServiceImplementor : public IAdvertisingService {
 public:
  MediationAdvertisingServiceImplementor();
  ~MediationAdvertisingServiceImplementor() override;

  /// Keeps both settings and builds the modules of the kinds `SupportedAdModules` names, in
  /// the order rewarded, interstitial, banner. A kind without its unit in `_adModulesSettings`
  /// is left out, with one error line.
  void SetUpNecessaryParameters(const AdvertisingSettings& advertisingSettings, const MediationSdkSettings& settings);

  // IInitializable
  void PreInitialize() override {}
  /// Consent given, not age-restricted, do-not-sell off; the SDK key; the creative debugger
  /// off; the units of the modules; the data-processing options; then the service's start.
  void Initialize() override;

  // IAdvertisingService
  bool IsSupportedByCurrentPlatform() const override { return true; }
  std::string ServiceName() const override;
  std::vector<EventAdsImplementor*> SupportedAdsModules() const override;
  /// Opens the mediation debugger once started; before, the warning " is not initialized yet."
  void ValidateIntegration() override;

  /// The unit of that kind (the Android identifier), "" when the settings have none.
  std::string GetKeyForCurrentAdType(AdType adType) const;
  bool isInitialized() const { return _isInitialized; }
  const MediationSdkSettings& mediationSettings() const { return _settings; }

  void OnCreate() override;
  void OnTeardown() override;

  static void Register();

 private:
  void HandleSdkInitialized(bool success);

  AdvertisingSettings _advertisingSettings;
  MediationSdkSettings _settings;
  bool _isInitialized = false;
  bool _listening = false;
  std::vector<std::unique_ptr<EventAdsImplementor>> _modules;
};
