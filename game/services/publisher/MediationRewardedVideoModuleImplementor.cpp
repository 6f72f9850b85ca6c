/*
 * Runs the rewarded cycle of load, show and reload. Listen, from the shared base, takes the unit
 * and handles load results and retries; the handlers here report display, reward and close, and
 * request the next advertisement when one is used up or fails to display.
 */
#include "game/services/publisher/MediationRewardedVideoModuleImplementor.h"

#include "game/services/publisher/OutsideServices.h"

using Self = MediationRewardedVideoModuleImplementor;

void MediationRewardedVideoModuleImplementor::Initialize() {
  MediationAdEvents& events = OutsideServices::Mediation().Rewarded;
  Listen(events);
  events.Displayed.Add(this, &Self::Displayed);
  events.Hidden.Add(this, &Self::Hidden);
  events.DisplayFailed.Add(this, &Self::DisplayFailed);
  events.RewardReceived.Add(this, &Self::RewardReceived);
  LoadRewardedAd();
}

void MediationRewardedVideoModuleImplementor::LoadRewardedAd() {
  // Cleared before the request, so the module counts as unavailable until Loaded arrives for its
  // unit.
  _available = false;
  OutsideServices::Mediation().LoadRewarded(_adUnitId);
  Invoke_OnAdRequested();
}

bool MediationRewardedVideoModuleImplementor::IsVideoAvailable() const {
  return _available && OutsideServices::Mediation().IsRewardedReady(_adUnitId);
}

// Does not check availability itself; callers ask IsVideoAvailable first.
void MediationRewardedVideoModuleImplementor::ShowVideo(const std::string&) {
  OutsideServices::Mediation().ShowRewarded(_adUnitId);
}

void MediationRewardedVideoModuleImplementor::Displayed(std::string unit, MediationAdInfo info) {
  if (Mine(unit)) Invoke_OnAdShow(AdActionResultType::Success, 0, "", info.NetworkName);
}

void MediationRewardedVideoModuleImplementor::DisplayFailed(std::string unit, MediationErrorInfo error,
                                                            MediationAdInfo info) {
  if (!Mine(unit)) return;
  Invoke_OnAdShow(AdActionResultType::Error, error.Code, error.Message, info.NetworkName);
  // Reloads at once, without the retry delay, which applies only to failed loads.
  LoadRewardedAd();
}

void MediationRewardedVideoModuleImplementor::Hidden(std::string unit, MediationAdInfo info) {
  if (!Mine(unit)) return;
  // The close is reported before the reload, so listeners hear it ahead of the next request event.
  Invoke_OnAdHide(info.NetworkName, 0, "");
  LoadRewardedAd();
}

// The reward is reported separately from the close, and the reward's own content is not passed on.
void MediationRewardedVideoModuleImplementor::RewardReceived(std::string unit, MediationReward, MediationAdInfo info) {
  if (Mine(unit)) Invoke_OnAdFullyWatch(info.NetworkName);
}
