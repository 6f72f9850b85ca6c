/*
 * Drives the mediation service from set-up to running modules. SetUpNecessaryParameters must come
 * first, because it stores the settings and builds the modules that Initialize reads to collect
 * units. Initialize then only requests the start; the result arrives in HandleSdkInitialized,
 * which reports it and, on success, lets the modules subscribe and begin their work.
 */
#include "game/services/publisher/MediationAdvertisingServiceImplementor.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/services/publisher/IAdsInitializer.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/MediationBannerModuleImplementor.h"
#include "game/services/publisher/MediationInterstitialModuleImplementor.h"
#include "game/services/publisher/MediationRewardedVideoModuleImplementor.h"
#include "game/services/publisher/OutsideServices.h"
#include "game/services/publisher/ServiceLabels.h"

namespace {
// Fixes both the order in which modules are built and the order of the units passed to
// InitializeSdk.
constexpr AdType kModuleOrder[] = {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner};
}

MediationAdvertisingServiceImplementor::MediationAdvertisingServiceImplementor() = default;

MediationAdvertisingServiceImplementor::~MediationAdvertisingServiceImplementor() = default;

void MediationAdvertisingServiceImplementor::OnCreate() {
  // Only a root object is marked to survive scene loads; under a parent, its lifetime is left to
  // that parent.
  if (!object().parent()) engine::Object::DontDestroyOnLoad(&object());
}

void MediationAdvertisingServiceImplementor::OnTeardown() {
  // Without the removal, the mediation service's event would still hold a handler of a component
  // being torn down.
  if (_listening) OutsideServices::Mediation().SdkInitialized.Remove(this, &MediationAdvertisingServiceImplementor::HandleSdkInitialized);
  _listening = false;
}

std::string MediationAdvertisingServiceImplementor::ServiceName() const { return ServiceLabels::kMediation; }

void MediationAdvertisingServiceImplementor::SetUpNecessaryParameters(const AdvertisingSettings& advertisingSettings,
                                                                      const MediationSdkSettings& settings) {
  _advertisingSettings = advertisingSettings;
  _settings = settings;
  // Destroys the modules of an earlier call, so pointers handed out by SupportedAdsModules end
  // here.
  _modules.clear();
  for (AdType kind : kModuleOrder) {
    // If rewarded and banner are supported but only rewarded has a unit, interstitial is skipped
    // silently, banner logs the error, and one module is built.
    if (!HasFlag(_advertisingSettings.SupportedAdModules, kind)) continue;
    if (!_settings.GetAdModuleSettingsForAdType(kind)) {
      Kestrova::LogError(engine::Format(
          "Mediation: {0} is supported but Settings.MediationSdkSettings._adModulesSettings has no unit for it; "
          "that module is left out",
          AdTypeName(kind)));
      continue;
    }
    // The full-screen modules receive this component twice, as their service and as the runner of
    // delayed reloads; the banner module schedules none. The default case can only be the banner,
    // given kModuleOrder.
    switch (kind) {
      case AdType::RewardedVideo: _modules.push_back(std::make_unique<MediationRewardedVideoModuleImplementor>(this, _settings, this)); break;
      case AdType::Interstitial: _modules.push_back(std::make_unique<MediationInterstitialModuleImplementor>(this, _settings, this)); break;
      default: _modules.push_back(std::make_unique<MediationBannerModuleImplementor>(this, _settings)); break;
    }
  }
}

// The pointers are borrowed: _modules keeps ownership.
std::vector<EventAdsImplementor*> MediationAdvertisingServiceImplementor::SupportedAdsModules() const {
  std::vector<EventAdsImplementor*> out;
  for (const auto& m : _modules) out.push_back(m.get());
  return out;
}

std::string MediationAdvertisingServiceImplementor::GetKeyForCurrentAdType(AdType adType) const {
  const AdModuleSettings* m = _settings.GetAdModuleSettingsForAdType(adType);
  return m ? m->AndroidModuleId : std::string();
}

void MediationAdvertisingServiceImplementor::Initialize() {
  MediationService& mediation = OutsideServices::Mediation();
  // Subscribes before InitializeSdk so the result cannot be missed, and the flag keeps a repeated
  // Initialize from adding the handler twice.
  if (!_listening) mediation.SdkInitialized.Add(this, &MediationAdvertisingServiceImplementor::HandleSdkInitialized);
  _listening = true;
  mediation.SetUserConsent(true);
  mediation.SetAgeRestrictedUser(false);
  mediation.SetDoNotSell(false);
  mediation.SetSdkKey(_settings.SdkKey);
  mediation.SetCreativeDebuggerEnabled(false);
  // The units of the modules that exist (a kind without its unit has none).
  std::vector<std::string> units;
  for (AdType kind : kModuleOrder)
    for (const auto& m : _modules)
      if (m->adType() == kind) units.push_back(GetKeyForCurrentAdType(kind));
  Kestrova::SetDataProcessingOptions();
  mediation.InitializeSdk(units);
}

void MediationAdvertisingServiceImplementor::HandleSdkInitialized(bool success) {
  _isInitialized = success;
  // Listeners hear the result before any module starts, so the success report precedes the first
  // load requests. After a failure the modules stay unstarted.
  OnServiceInitialized.Raise(this, success ? InitializationStatus::Success : InitializationStatus::Failed);
  if (!success) return;
  // The list holds the modules by their event base, so the cast finds those that also have a start
  // step.
  for (const auto& m : _modules)
    if (auto* init = dynamic_cast<IAdsInitializer*>(m.get())) init->Initialize();
}

void MediationAdvertisingServiceImplementor::ValidateIntegration() {
  if (_isInitialized) OutsideServices::Mediation().OpenDebugger();
  else Kestrova::LogWarning(ServiceName() + " is not initialized yet.");
}

void MediationAdvertisingServiceImplementor::Register() {
  engine::Kind<MediationAdvertisingServiceImplementor>("MediationAdvertisingServiceImplementor");
}
