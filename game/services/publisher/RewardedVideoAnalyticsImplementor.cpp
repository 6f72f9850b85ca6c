/*
 * Translates the life of a rewarded advertisement into events for the metrics, publisher
 * analytics, attribution and app-analytics services. The opened, failed and succeeded events share
 * the same first two parameters, placement and network. Rewards are counted in the saved
 * preferences, so milestones build up across sessions.
 */
#include "game/services/publisher/RewardedVideoAnalyticsImplementor.h"

#include <stdexcept>

#include "engine/prefs/Preferences.h"
#include "game/foundation/TimerExtension.h"
#include "game/services/publisher/AppAnalyticsEvents.h"
#include "game/services/publisher/AttributionEvents.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/MetricsEvents.h"
#include "game/services/publisher/WrenAnalytics.h"

namespace {
// The placement comes from the SDK facade, which is why the notifications below leave their own
// placement argument unnamed.
AnalyticsParams PlacementAndNetwork(const std::string& network) {
  // The rewarded request's placement (the module passes the controller's, which is the same).
  return {{"placement", Kestrova::RewardPlacement()}, {"ad_network", network}};
}
}  // namespace

void RewardedVideoAnalyticsImplementor::NotifyAdOpened(const std::string&, const std::string& network,
                                                       const std::string&) {
  AnalyticsParams parameters = PlacementAndNetwork(network);
  // The lambda holds its own copy of the parameters: the local is gone by the next frame, and the
  // copy keeps the placement as it was at opening.
  TimerExtension::NextFrame([parameters] { WrenAnalytics::Instance().SendEvent("ad_rewarded_start", parameters); });
  MetricsEvents::SendToMetrics("ad_rewarded_start", parameters);
}

void RewardedVideoAnalyticsImplementor::NotifyAdShowFailed(const std::string&, const std::string& network,
                                                           const std::string&, int errorCode,
                                                           const std::string& errorDescription) {
  AnalyticsParams parameters = PlacementAndNetwork(network);
  // The error fields are appended after placement and ad_network, so the failure event carries
  // four parameters.
  parameters.emplace_back("error_code", errorCode);
  parameters.emplace_back("error_desc", errorDescription);
  MetricsEvents::Send("ad_rewarded_fail", parameters);
}

void RewardedVideoAnalyticsImplementor::NotifyAdSucceeded(const std::string&, const std::string& network,
                                                          const std::string&) {
  // A missing key counts as 0, so the first reward gives 1; a stored 4 becomes 5, and that new
  // total is what both milestone calls receive.
  const int count = engine::Preferences::GetInt(kRewardedVideoCountKey, 0) + 1;
  engine::Preferences::SetInt(kRewardedVideoCountKey, count);
  AttributionEvents::RewardMilestone(count);
  AppAnalyticsEvents::RewardMilestone(count);
  MetricsEvents::Send("ad_rewarded_complete", PlacementAndNetwork(network));
}

void RewardedVideoAnalyticsImplementor::NotifyImpressionDataReady(const std::string& sdk, const std::string& network,
                                                                  const std::string& format, double revenue) {
  AppAnalyticsEvents::Revenue(sdk, network, "video", format, revenue);
  // A mediation name the attribution connector does not know stops only the attribution
  // report; the app-analytics events above are already sent.
  try {
    // The attribution report takes no format or unit name. Only std::invalid_argument is caught
    // around it; any other exception reaches the caller.
    AttributionEvents::Revenue(sdk, network, revenue);
  } catch (const std::invalid_argument& e) {
    Kestrova::LogError(e.what());
  }
}
