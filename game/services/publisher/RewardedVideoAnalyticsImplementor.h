#pragma once
// Rewarded-advertisement analytics: the start, failure and completion events (the placement is
// the rewarded request's, read when the advertisement opens), the reward milestones and the
// revenue of each impression. Requests, loads, closes and clicks report nothing.
#include "game/services/publisher/IAdTypeAnalytics.h"

class RewardedVideoAnalyticsImplementor : public SilentAdTypeAnalytics {
 public:
  static constexpr const char* kRewardedVideoCountKey = "Kestrova.RewardedVideoCount";

  std::string AdTypeName() const override { return "video"; }
  /// "ad_rewarded_start": to the metrics service at once, to the publisher analytics service
  /// in the next frame.
  void NotifyAdOpened(const std::string& sdk, const std::string& network, const std::string& placement) override;
  /// "ad_rewarded_fail" with the error.
  void NotifyAdShowFailed(const std::string& sdk, const std::string& network, const std::string& placement,
                          int errorCode, const std::string& errorDescription) override;
  /// Counts the reward ("Kestrova.RewardedVideoCount"), sends its milestone, then
  /// "ad_rewarded_complete".
  void NotifyAdSucceeded(const std::string& sdk, const std::string& network, const std::string& placement) override;
  /// Revenue events with the unit name "video".
  void NotifyImpressionDataReady(const std::string& sdk, const std::string& network, const std::string& format,
                                 double revenue) override;
};
