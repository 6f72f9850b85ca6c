/*
 * Describes the Settings record to the engine, so that designer data can fill it by name. The
 * enums are registered first, each pairing a text name with a value, and then the record with its
 * groups of settings. Groups such as PrivacyPolicySettings list their own inner fields in
 * DescribeFields, so a new field inside a group is added there, while a new group needs a line
 * here.
 */
#include "game/services/publisher/Settings.h"

#include "engine/data/Registry.h"

void Settings::Register() {
  // These names match what AdTypeName returns for none and for each single flag, so data and log
  // lines use the same words.
  engine::RegisterEnum<AdType>({{"None", AdType::None},
                                {"RewardedVideo", AdType::RewardedVideo},
                                {"Interstitial", AdType::Interstitial},
                                {"Banner", AdType::Banner}});
  engine::RegisterEnum<AltMediationBannerPosition>(
      {{"Top", AltMediationBannerPosition::Top}, {"Bottom", AltMediationBannerPosition::Bottom}});
  // Separate from AdType: the name "Banner" occurs in both enums, here as a size and there as an
  // advertisement type.
  engine::RegisterEnum<AltMediationBannerSize>({{"Banner", AltMediationBannerSize::Banner},
                                                {"Large", AltMediationBannerSize::Large},
                                                {"Rectangle", AltMediationBannerSize::Rectangle},
                                                {"Smart", AltMediationBannerSize::Smart}});
  // Nine positions, three for each of the top, middle and bottom rows; the middle one is called
  // "Centered", not "Center".
  engine::RegisterEnum<BannerPosition>({{"TopLeft", BannerPosition::TopLeft},
                                        {"TopCenter", BannerPosition::TopCenter},
                                        {"TopRight", BannerPosition::TopRight},
                                        {"Centered", BannerPosition::Centered},
                                        {"CenterLeft", BannerPosition::CenterLeft},
                                        {"CenterRight", BannerPosition::CenterRight},
                                        {"BottomLeft", BannerPosition::BottomLeft},
                                        {"BottomCenter", BannerPosition::BottomCenter},
                                        {"BottomRight", BannerPosition::BottomRight}});
  // The strings are the names looked up in the data and the pointers say where values go, so
  // renaming a member in code leaves existing data valid as long as its string stays the same.
  engine::Kind<Settings>("Settings")
      .Field("PrivacyPolicySettings", &Settings::PrivacyPolicySettings)
      .Field("AnalyticsSettings", &Settings::AnalyticsSettings)
      .Field("SocialSdkSettings", &Settings::SocialSdkSettings)
      .Field("GameMetricsSettings", &Settings::GameMetricsSettings)
      .Field("MetricsSettings", &Settings::MetricsSettings)
      .Field("AppAnalyticsSettings", &Settings::AppAnalyticsSettings)
      .Field("AttributionSettings", &Settings::AttributionSettings)
      .Field("AdvertisingSettings", &Settings::AdvertisingSettings)
      .Field("AltMediationSettings", &Settings::AltMediationSettings)
      .Field("MediationSdkSettings", &Settings::MediationSdkSettings);
}
