/*
 * Passes each event on synchronously, first to the analytics bridge and then to the metrics
 * service, and keeps no state of its own.
 */
#include "game/services/publisher/MetricsEvents.h"

#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/OutsideServices.h"
#include "game/services/publisher/ServiceLabels.h"
#include "game/services/publisher/WrenAnalytics.h"

void MetricsEvents::Send(const std::string& name, const AnalyticsParams& parameters) {
  WrenAnalytics::Instance().SendEvent(name, parameters);
  SendToMetrics(name, parameters);
}

void MetricsEvents::SendToMetrics(const std::string& name, const AnalyticsParams& parameters) {
  MetricsService& metrics = OutsideServices::Metrics();
  metrics.ReportEvent(name, parameters);
  // Flushing after each report keeps the event from waiting in the service's buffer for a later
  // one.
  metrics.SendEventsBuffer();
  Kestrova::LogEvent(ServiceLabels::kMetrics, name, &parameters);
}

// A call with 3 and 1 sends "num" 3 and "retry" 1, with the mediation's short name under "med".
void MetricsEvents::InterstitialAdRequest(int interNum, int retryCount) {
  Send("ad_inter_request", {{"num", interNum}, {"retry", retryCount}, {"med", ServiceLabels::kMediationShortName}});
}
