#pragma once
// The publisher SDK's designer record, "Settings": service flags, keys and identifiers,
// advertisement units per kind, the privacy-policy flag and links. Code reads it and never
// writes it; `Kestrova::Settings()` loads it once.
#include "engine/data/Asset.h"
#include "game/services/publisher/AdvertisingSettings.h"
#include "game/services/publisher/AltMediationSettings.h"
#include "game/services/publisher/AnalyticsSettings.h"
#include "game/services/publisher/AppAnalyticsSettings.h"
#include "game/services/publisher/AttributionSettings.h"
#include "game/services/publisher/GameMetricsSettings.h"
#include "game/services/publisher/MediationSdkSettings.h"
#include "game/services/publisher/MetricsSettings.h"
#include "game/services/publisher/PrivacyPolicySettings.h"
#include "game/services/publisher/SocialSdkSettings.h"

class Settings : public engine::Asset {
 public:
  ::PrivacyPolicySettings PrivacyPolicySettings;
  ::AnalyticsSettings AnalyticsSettings;
  ::SocialSdkSettings SocialSdkSettings;
  ::GameMetricsSettings GameMetricsSettings;
  ::MetricsSettings MetricsSettings;
  ::AppAnalyticsSettings AppAnalyticsSettings;
  ::AttributionSettings AttributionSettings;
  ::AdvertisingSettings AdvertisingSettings;
  ::AltMediationSettings AltMediationSettings;
  ::MediationSdkSettings MediationSdkSettings;

  static constexpr const char* kPath = "Settings";

  static void Register();
};
