/*
 * Journals each call made to the attribution service on the desktop, and also keeps event names
 * and revenue entries in memory. Calls need no particular order here: none checks that Initialize
 * or Start came first.
 */
#include "game/services/publisher/AttributionService.h"

#include "engine/core/RecentList.h"
#include "game/services/publisher/CompactJson.h"
#include "game/services/publisher/StandInJournal.h"

namespace {
// Any value other than Mediation reads "AltMediation", so a further network needs its own case.
const char* NetworkName(AttributionMediationNetwork n) {
  return n == AttributionMediationNetwork::Mediation ? "Mediation" : "AltMediation";
}
}  // namespace

void AttributionStandIn::SetDebugOutput(bool enabled) {
  StandInJournal::Record(kLabel, std::string("SetDebugOutput(") + (enabled ? "true" : "false") + ")");
}

// Neither argument is put into the line directly: the key goes through KeyState and the id through
// Mask.
void AttributionStandIn::Initialize(const std::string& devKey, const std::string& appId) {
  StandInJournal::Record(kLabel,
                         "Initialize(" + StandInJournal::KeyState(devKey) + ", " + StandInJournal::Mask(appId) + ")");
}

void AttributionStandIn::Start() { StandInJournal::Record(kLabel, "Start()"); }

// Just the name is kept; the parameters appear only as a count, 0 for the milestones.
void AttributionStandIn::SendEvent(const std::string& name, const AttributionParams& parameters) {
  engine::KeepRecent(_events, name);
  StandInJournal::Record(kLabel, "SendEvent(" + name + ", " + std::to_string(parameters.size()) + " parameters)");
}

void AttributionStandIn::StartRevenueConnector() { StandInJournal::Record(kLabel, "StartRevenueConnector()"); }

// The extra parameters are ignored, neither kept nor counted in the line.
void AttributionStandIn::LogAdRevenue(const std::string& network, AttributionMediationNetwork mediation,
                                      double revenue, const std::string& currency, const AttributionParams&) {
  engine::KeepRecent(_revenue, Revenue{network, mediation, revenue, currency});
  StandInJournal::Record(kLabel, "LogAdRevenue(" + network + ", " + NetworkName(mediation) + ", " +
                                     CompactJson::WriteNumber(revenue) + ", " + currency + ")");
}
