#include "game/services/publisher/MediationRewardedVideoModuleImplementor.h"

#include "game/services/publisher/OutsideServices.h"

using Self = MediationRewardedVideoModuleImplementor;

MediationRewardedVideoModuleImplementor::MediationRewardedVideoModuleImplementor(IAdvertisingService* service,
                                                                                 const MediationSdkSettings& settings,
                                                                                 engine::Component* runner)
    : RewardedVideoModuleImplementor(service), _settings(settings), _runner(runner) {}

void MediationRewardedVideoModuleImplementor::Initialize() {
  MediationAdEvents& events = OutsideServices::Mediation().Rewarded;
  events.Loaded.Add(this, &Self::Loaded);
  events.LoadFailed.Add(this, &Self::LoadFailed);
  events.Displayed.Add(this, &Self::Displayed);
  events.Clicked.Add(this, &Self::Clicked);
  events.RevenuePaid.Add(this, &Self::RevenuePaid);
  events.Hidden.Add(this, &Self::Hidden);
  events.DisplayFailed.Add(this, &Self::DisplayFailed);
  events.RewardReceived.Add(this, &Self::RewardReceived);
  const AdModuleSettings* unit = _settings.GetAdModuleSettingsForAdType(AdType::RewardedVideo);
  _adUnitId = unit ? unit->AndroidModuleId : std::string();
  LoadRewardedAd();
}

void MediationRewardedVideoModuleImplementor::LoadRewardedAd() {
  _isRewardedVideoAvailable = false;
  OutsideServices::Mediation().LoadRewarded(_adUnitId);
  Invoke_OnAdRequested();
}

bool MediationRewardedVideoModuleImplementor::IsVideoAvailable() const {
  return _isRewardedVideoAvailable && OutsideServices::Mediation().IsRewardedReady(_adUnitId);
}

void MediationRewardedVideoModuleImplementor::ShowVideo(const std::string&) {
  OutsideServices::Mediation().ShowRewarded(_adUnitId);
}

// Callbacks name their unit; another unit's are not this module's.
void MediationRewardedVideoModuleImplementor::Loaded(std::string unit, MediationAdInfo info) {
  if (unit != _adUnitId) return;
  _isRewardedVideoAvailable = true;
  _retry.Succeeded();
  Invoke_OnAdRespond(AdActionResultType::Success, 0, "", info.NetworkName);
}

void MediationRewardedVideoModuleImplementor::LoadFailed(std::string unit, MediationErrorInfo error) {
  if (unit != _adUnitId) return;
  _isRewardedVideoAvailable = false;
  _retry.Failed(_runner.get(), [this] { LoadRewardedAd(); });
  Invoke_OnAdRespond(AdActionResultType::Error, error.Code, error.Message, "");
}

void MediationRewardedVideoModuleImplementor::Displayed(std::string unit, MediationAdInfo info) {
  if (unit == _adUnitId) Invoke_OnAdShow(AdActionResultType::Success, 0, "", info.NetworkName);
}

void MediationRewardedVideoModuleImplementor::DisplayFailed(std::string unit, MediationErrorInfo error,
                                                            MediationAdInfo info) {
  if (unit != _adUnitId) return;
  Invoke_OnAdShow(AdActionResultType::Error, error.Code, error.Message, info.NetworkName);
  LoadRewardedAd();
}

void MediationRewardedVideoModuleImplementor::Clicked(std::string unit, MediationAdInfo info) {
  if (unit == _adUnitId) Invoke_OnAdClick(info.NetworkName);
}

void MediationRewardedVideoModuleImplementor::Hidden(std::string unit, MediationAdInfo info) {
  if (unit != _adUnitId) return;
  Invoke_OnAdHide(info.NetworkName, 0, "");
  LoadRewardedAd();
}

void MediationRewardedVideoModuleImplementor::RewardReceived(std::string unit, MediationReward, MediationAdInfo info) {
  if (unit == _adUnitId) Invoke_OnAdFullyWatch(info.NetworkName);
}

void MediationRewardedVideoModuleImplementor::RevenuePaid(std::string unit, MediationAdInfo info) {
  if (unit == _adUnitId) Invoke_OnImpressionDataReceive(info.NetworkName, info.AdFormat, info.Revenue);
}
