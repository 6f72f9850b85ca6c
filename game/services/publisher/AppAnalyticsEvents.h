#pragma once
// Milestone and revenue events for the app-analytics service.
#include <string>

class AppAnalyticsEvents {
 public:
  static constexpr int MaxNotifyLevel = 20;
  static constexpr int MaxRewardedVideosCount = 10;

  /// "af_level_achieved" + level, for levels 5, 10, 15 and 20, without parameters.
  static void LevelMilestone(int level);
  /// "af_ad_reward" + count, for the 5th and 10th reward, without parameters.
  static void RewardMilestone(int count);
  /// "ad_impression", then "custom_ad_impression", each with the platform, source, unit name,
  /// format, currency "USD" and value.
  static void Revenue(const std::string& sdk, const std::string& network, const std::string& unitName,
                      const std::string& format, double revenue);

 private:
  static void Milestone(const std::string& name);
};
