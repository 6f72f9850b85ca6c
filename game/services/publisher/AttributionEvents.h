#pragma once
// Milestone and revenue events for the attribution service, sent only while the settings
// enable it.
#include <string>

#include "game/services/publisher/AttributionService.h"

class AttributionEvents {
 public:
  static constexpr int MaxNotifyLevel = 20;
  static constexpr int MaxRewardedVideosCount = 10;

  /// "af_level_achieved" + level, for levels 5, 10, 15 and 20.
  static void LevelMilestone(int level);
  /// "af_ad_reward" + count, for the 5th and 10th reward.
  static void RewardMilestone(int count);
  /// The advertisement's revenue through the revenue connector. An `sdk` the connector does
  /// not know throws `std::invalid_argument` ("Not supported mediation: <sdk>.").
  static void Revenue(const std::string& sdk, const std::string& network, double revenue);
  /// The connector's network for a mediation service's name (lower-cased); throws as above.
  static AttributionMediationNetwork MediationNetworkFor(const std::string& sdk);

 private:
  static void Milestone(const std::string& name);
};
