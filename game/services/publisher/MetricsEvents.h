#pragma once
// Every game and advertisement event leaves through here: to the publisher analytics service
// (the bridge) and to the metrics service, with the same name and parameters, then logged.
#include <string>

#include "game/services/publisher/AnalyticsValue.h"

class MetricsEvents {
 public:
  /// The bridge's `SendEvent`, then the metrics service's report and flush, then the log line.
  static void Send(const std::string& name, const AnalyticsParams& parameters);
  /// The metrics half of `Send` (report, flush, log line).
  static void SendToMetrics(const std::string& name, const AnalyticsParams& parameters);
  /// "ad_inter_request" {"num", "retry", "med"}: an interstitial load was requested.
  static void InterstitialAdRequest(int interNum, int retryCount);
};
