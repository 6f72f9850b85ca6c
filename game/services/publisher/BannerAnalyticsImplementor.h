#pragma once
// Banner analytics: no banner is ever shown in this game, so nothing is reported.
#include "game/services/publisher/IAdTypeAnalytics.h"

class BannerAnalyticsImplementor : public SilentAdTypeAnalytics {
 public:
  std::string AdTypeName() const override { return "banner"; }
};
