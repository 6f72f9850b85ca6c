#pragma once
// Interstitial analytics: interstitials are only loaded in this game (their load requests are
// reported by the module itself, "ad_inter_request"), so nothing is reported here.
#include "game/services/publisher/IAdTypeAnalytics.h"

class InterstitialAnalyticsImplementor : public SilentAdTypeAnalytics {
 public:
  std::string AdTypeName() const override { return "interstitial"; }
};
