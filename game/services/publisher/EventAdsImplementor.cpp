/*
 * Passes a module's advertisement events on to listeners and works out how a showing ended. The
 * fully watched mark links three calls: the show clears it, the reward sets it and the hide reads
 * it, so the reward must be reported between the other two.
 */
#include "game/services/publisher/EventAdsImplementor.h"

void EventAdsImplementor::Invoke_OnImpressionDataReceive(const std::string& networkName, const std::string& formatName,
                                                         double revenue) {
  if (!OnImpressionDataReceive.Empty()) OnImpressionDataReceive.Raise(_service, _adType, networkName, formatName, revenue);
}

void EventAdsImplementor::Invoke_OnAdRequested() {
  if (!OnAdRequested.Empty()) OnAdRequested.Raise(_service, _adType);
}

void EventAdsImplementor::Invoke_OnAdRespond(AdActionResultType result, int errorCode,
                                             const std::string& errorDescription, const std::string& networkName) {
  if (!OnAdRespond.Empty()) OnAdRespond.Raise(_service, _adType, result, errorCode, errorDescription, networkName);
}

void EventAdsImplementor::Invoke_OnAdShow(AdActionResultType result, int errorCode, const std::string& errorDescription,
                                          const std::string& networkName) {
  // Drops a mark left by an earlier showing, which would otherwise make this one count as watched.
  _fullyWatched = false;
  if (!OnAdOpened.Empty()) OnAdOpened.Raise(_service, _adType, result, errorCode, errorDescription, networkName);
}

void EventAdsImplementor::Invoke_OnAdHide(const std::string& networkName, int errorCode,
                                          const std::string& errorDescription) {
  AdActionResultType result = AdActionResultType::Success;
  // A rewarded video hidden without a reward gives Skip; with one, Success. The error code is only
  // passed on and does not change the result.
  if (_adType == AdType::RewardedVideo && !_fullyWatched) result = AdActionResultType::Skip;
  // Cleared before the event, so a listener that starts another advertisement does not meet the
  // old mark.
  _fullyWatched = false;
  if (!OnAdClosed.Empty()) OnAdClosed.Raise(_service, _adType, result, networkName, errorCode, errorDescription);
}

void EventAdsImplementor::Invoke_OnAdClick(const std::string& networkName) {
  if (!OnAdClick.Empty()) OnAdClick.Raise(_service, _adType, networkName);
}

void EventAdsImplementor::Invoke_OnAdFullyWatch(const std::string& networkName) {
  // Set even when nobody listens, because the hide depends on it.
  _fullyWatched = true;
  if (!OnAdsFullyWatch.Empty()) OnAdsFullyWatch.Raise(_service, _adType, networkName);
}
