/*
 * Routes each advertisement report to the one analytics object filed for its kind. The constructor
 * builds the map from the entries' names; afterwards each report method looks its target up
 * through `For`, and a kind without an entry is dropped silently. Respond, Opened and Closed also
 * filter by result, while the other reports pass on unconditionally.
 */
#include "game/services/publisher/AdAnalyticsTracker.h"

namespace {
// These names are matched exactly, including case, and differ from what `AdTypeName` returns:
// RewardedVideo is filed under "video", not "RewardedVideo". The map is built on first use and
// returned by reference, so an iterator from `find` can be compared with a later `end()`.
const std::map<std::string, AdType>& KindsByName() {
  static const std::map<std::string, AdType> names = {{"None", AdType::None},
                                                      {"banner", AdType::Banner},
                                                      {"interstitial", AdType::Interstitial},
                                                      {"video", AdType::RewardedVideo}};
  return names;
}
}  // namespace

AdAnalyticsTracker::AdAnalyticsTracker(const std::vector<IAdTypeAnalytics*>& analytics) {
  for (IAdTypeAnalytics* a : analytics) {
    if (!a) continue;
    auto it = KindsByName().find(a->AdTypeName());
    // An unknown name is skipped without a log line. When two entries carry the same name, the
    // later one in the list replaces the earlier.
    if (it != KindsByName().end()) _byType[it->second] = a;
  }
}

IAdTypeAnalytics* AdAnalyticsTracker::For(AdType adType) const {
  auto it = _byType.find(adType);
  return it == _byType.end() ? nullptr : it->second;
}

void AdAnalyticsTracker::Requested(const std::string& sdk, AdType adType) {
  if (IAdTypeAnalytics* a = For(adType)) a->NotifyAdRequested(sdk);
}

void AdAnalyticsTracker::Respond(const std::string& sdk, AdType adType, AdActionResultType result,
                                 const std::string& network) {
  if (IAdTypeAnalytics* a = For(adType); a && result == AdActionResultType::Success) a->NotifyAdLoaded(sdk, network);
}

void AdAnalyticsTracker::ImpressionData(const std::string& sdk, AdType adType, const std::string& network,
                                        const std::string& format, double revenue) {
  if (IAdTypeAnalytics* a = For(adType)) a->NotifyImpressionDataReady(sdk, network, format, revenue);
}

void AdAnalyticsTracker::Opened(const std::string& sdk, AdType adType, AdActionResultType result,
                                const std::string& network, const std::string& placement, int errorCode,
                                const std::string& errorDescription) {
  IAdTypeAnalytics* a = For(adType);
  if (!a) return;
  // Skip matches neither branch, so a skipped opening is reported neither as opened nor as failed.
  if (result == AdActionResultType::Success) a->NotifyAdOpened(sdk, network, placement);
  else if (result == AdActionResultType::Error || result == AdActionResultType::NoInternet ||
           result == AdActionResultType::NotAvailable)
    a->NotifyAdShowFailed(sdk, network, placement, errorCode, errorDescription);
}

void AdAnalyticsTracker::FullyWatched(const std::string& sdk, AdType adType, const std::string& network,
                                      const std::string& placement) {
  if (IAdTypeAnalytics* a = For(adType)) a->NotifyAdSucceeded(sdk, network, placement);
}

void AdAnalyticsTracker::Closed(const std::string& sdk, AdType adType, AdActionResultType result,
                                const std::string& network, const std::string& placement) {
  if (IAdTypeAnalytics* a = For(adType); a && result == AdActionResultType::Success)
    a->NotifyAdClosed(sdk, network, placement);
}

void AdAnalyticsTracker::Click(const std::string& sdk, AdType adType, const std::string& network,
                               const std::string& placement) {
  if (IAdTypeAnalytics* a = For(adType)) a->NotifyAdClicked(sdk, network, placement);
}
