#pragma once
// Passes each advertisement report of the controllers to the analytics of its kind (nothing
// for a kind without one).
#include <map>
#include <string>
#include <vector>

#include "game/services/publisher/AdActionResultType.h"
#include "game/services/publisher/AdType.h"
#include "game/services/publisher/IAdTypeAnalytics.h"

class AdAnalyticsTracker {
 public:
  /// Files each entry whose `AdTypeName` names a kind; the entries must outlive the tracker.
  explicit AdAnalyticsTracker(const std::vector<IAdTypeAnalytics*>& analytics);

  void Requested(const std::string& sdk, AdType adType);
  /// Loaded on Success.
  void Respond(const std::string& sdk, AdType adType, AdActionResultType result, const std::string& network);
  void ImpressionData(const std::string& sdk, AdType adType, const std::string& network, const std::string& format,
                      double revenue);
  /// Opened on Success; show failed on Error, NoInternet or NotAvailable.
  void Opened(const std::string& sdk, AdType adType, AdActionResultType result, const std::string& network,
              const std::string& placement, int errorCode, const std::string& errorDescription);
  void FullyWatched(const std::string& sdk, AdType adType, const std::string& network, const std::string& placement);
  /// Closed on Success.
  void Closed(const std::string& sdk, AdType adType, AdActionResultType result, const std::string& network,
              const std::string& placement);
  void Click(const std::string& sdk, AdType adType, const std::string& network, const std::string& placement);

  /// The analytics filed under `adType`, or none.
  IAdTypeAnalytics* For(AdType adType) const;

 private:
  std::map<AdType, IAdTypeAnalytics*> _byType;
};
