#include "game/services/publisher/MediationInterstitialModuleImplementor.h"

#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/MetricsEvents.h"
#include "game/services/publisher/OutsideServices.h"

using Self = MediationInterstitialModuleImplementor;

MediationInterstitialModuleImplementor::MediationInterstitialModuleImplementor(IAdvertisingService* service,
                                                                               const MediationSdkSettings& settings,
                                                                               engine::Component* runner)
    : InterstitialModuleImplementor(service), _settings(settings), _runner(runner) {}

void MediationInterstitialModuleImplementor::Initialize() {
  MediationAdEvents& events = OutsideServices::Mediation().Interstitial;
  events.Loaded.Add(this, &Self::Loaded);
  events.LoadFailed.Add(this, &Self::LoadFailed);
  events.Clicked.Add(this, &Self::Clicked);
  events.RevenuePaid.Add(this, &Self::RevenuePaid);
  events.Hidden.Add(this, &Self::Hidden);
  const AdModuleSettings* unit = _settings.GetAdModuleSettingsForAdType(AdType::Interstitial);
  _adUnitId = unit ? unit->AndroidModuleId : std::string();
  LoadInterstitial();
}

void MediationInterstitialModuleImplementor::LoadInterstitial() {
  _isInterstitialAvailable = false;
  MetricsEvents::InterstitialAdRequest(_countInter, _retryInterCount);
  ++_retryInterCount;
  OutsideServices::Mediation().LoadInterstitial(_adUnitId);
  Invoke_OnAdRequested();
}

bool MediationInterstitialModuleImplementor::IsInterstitialAvailable() const {
  return _isInterstitialAvailable && OutsideServices::Mediation().IsInterstitialReady(_adUnitId);
}

void MediationInterstitialModuleImplementor::ShowInterstitial(const std::string&) {
  Kestrova::LogWarning("Interstitials are not shown by this game");
}

void MediationInterstitialModuleImplementor::Loaded(std::string unit, MediationAdInfo info) {
  if (unit != _adUnitId) return;
  _isInterstitialAvailable = true;
  _retry.Succeeded();
  Invoke_OnAdRespond(AdActionResultType::Success, 0, "", info.NetworkName);
}

void MediationInterstitialModuleImplementor::LoadFailed(std::string unit, MediationErrorInfo error) {
  if (unit != _adUnitId) return;
  _isInterstitialAvailable = false;
  _retry.Failed(_runner.get(), [this] { LoadInterstitial(); });
  Invoke_OnAdRespond(AdActionResultType::Error, error.Code, error.Message, "");
}

void MediationInterstitialModuleImplementor::Clicked(std::string unit, MediationAdInfo info) {
  if (unit == _adUnitId) Invoke_OnAdClick(info.NetworkName);
}

void MediationInterstitialModuleImplementor::RevenuePaid(std::string unit, MediationAdInfo info) {
  if (unit == _adUnitId) Invoke_OnImpressionDataReceive(info.NetworkName, info.AdFormat, info.Revenue);
}

void MediationInterstitialModuleImplementor::Hidden(std::string unit, MediationAdInfo info) {
  if (unit != _adUnitId) return;
  ++_countInter;
  _retryInterCount = 0;
  Invoke_OnAdHide(info.NetworkName, 0, "");
  LoadInterstitial();
}
