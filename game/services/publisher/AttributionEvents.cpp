/*
 * Sends milestones and advertisement revenue to the attribution service and logs them through
 * Kestrova. The public senders read the enabling setting on each call, so a change takes effect at
 * once. Milestone itself does not check it, so new callers must.
 */
#include "game/services/publisher/AttributionEvents.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "game/services/publisher/CompactJson.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/OutsideServices.h"
#include "game/services/publisher/ServiceLabels.h"

namespace {
bool Enabled() { return Kestrova::Settings().AnalyticsSettings.IsAttributionEnabled; }
}  // namespace

void AttributionEvents::Milestone(const std::string& name) {
  const AttributionParams none;
  OutsideServices::Attribution().SendEvent(name, none);
  Kestrova::LogEvent(ServiceLabels::kAttribution, name, none);
}

void AttributionEvents::LevelMilestone(int level) {
  if (Enabled() && level % 5 == 0 && level <= MaxNotifyLevel) Milestone("af_level_achieved" + std::to_string(level));
}

void AttributionEvents::RewardMilestone(int count) {
  if (Enabled() && count % 5 == 0 && count <= MaxRewardedVideosCount) Milestone("af_ad_reward" + std::to_string(count));
}

// Both sides are lower-cased, so the match ignores case: "Alt Mediation" becomes "alt mediation"
// and gives AltMediation. The exception keeps the caller's spelling.
AttributionMediationNetwork AttributionEvents::MediationNetworkFor(const std::string& sdk) {
  std::string lower = sdk;
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string ours = ServiceLabels::kMediation;
  std::transform(ours.begin(), ours.end(), ours.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == ours) return AttributionMediationNetwork::Mediation;
  if (lower == "altmediation" || lower == "alt mediation") return AttributionMediationNetwork::AltMediation;
  throw std::invalid_argument("Not supported mediation: " + sdk + ".");
}

void AttributionEvents::Revenue(const std::string& sdk, const std::string& network, double revenue) {
  // Leaving first means an unknown `sdk` throws only while attribution is enabled.
  if (!Enabled()) return;
  const AttributionParams none;
  // Resolved before anything is sent, so an unknown name throws with no revenue reported or
  // logged.
  const AttributionMediationNetwork type = MediationNetworkFor(sdk);
  OutsideServices::Attribution().LogAdRevenue(network, type, revenue, "USD", none);
  Kestrova::LogEvent(std::string(ServiceLabels::kAttribution) + " (Revenue SDK Connector)",
                     "Mediation: " + sdk + ", AdNetwork: " + network + ", Revenue: " + CompactJson::WriteNumber(revenue),
                     none);
}
