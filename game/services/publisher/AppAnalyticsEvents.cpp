/*
 * Sends milestones and advertisement revenue to the app-analytics service, then logs each event's
 * name through Kestrova. Nothing remembers what was sent, so a caller reporting the same level or
 * count twice sends it twice.
 */
#include "game/services/publisher/AppAnalyticsEvents.h"

#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/OutsideServices.h"
#include "game/services/publisher/ServiceLabels.h"

void AppAnalyticsEvents::Milestone(const std::string& name) {
  OutsideServices::AppAnalytics().LogEvent(name);
  Kestrova::LogEvent(ServiceLabels::kAppAnalytics, name);
}

// Level 15 passes both tests and sends "af_level_achieved15"; 12 fails the remainder test, and 25
// passes it but exceeds the cap of 20.
void AppAnalyticsEvents::LevelMilestone(int level) {
  if (level % 5 == 0 && level <= MaxNotifyLevel) Milestone("af_level_achieved" + std::to_string(level));
}

void AppAnalyticsEvents::RewardMilestone(int count) {
  if (count % 5 == 0 && count <= MaxRewardedVideosCount) Milestone("af_ad_reward" + std::to_string(count));
}

void AppAnalyticsEvents::Revenue(const std::string& sdk, const std::string& network, const std::string& unitName,
                                 const std::string& format, double revenue) {
  const std::vector<AppAnalyticsParameter> parameters = {{"ad_platform", sdk},   {"ad_source", network},
                                                         {"ad_unit_name", unitName}, {"ad_format", format},
                                                         {"currency", std::string("USD")}, {"value", revenue}};
  // Both names carry the same six parameters, while the Kestrova log gets the name alone.
  for (const char* name : {"ad_impression", "custom_ad_impression"}) {
    OutsideServices::AppAnalytics().LogEvent(name, parameters);
    Kestrova::LogEvent(ServiceLabels::kAppAnalytics, name);
  }
}
