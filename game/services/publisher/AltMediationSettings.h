/*
 * Plain data: an app key per platform, the banner's position and size, and a nested partner
 * record, all bound to text names by DescribeFields.
 */
#pragma once
// The second mediation network's settings (shown by the debug panel; the game does not use
// that network).
#include <string>

#include "engine/data/FieldList.h"
#include "game/services/publisher/PartnerNetworkSettings.h"

// Numbering starts at 1, so a zero matches neither position, whereas zero is a valid size below.
enum class AltMediationBannerPosition : int { Top = 1, Bottom = 2 };
enum class AltMediationBannerSize : int { Banner = 0, Large = 1, Rectangle = 2, Smart = 3 };

struct AltMediationSettings {
  std::string AltMediationIosAppKey;
  std::string AltMediationAndroidAppKey;
  AltMediationBannerPosition BannerPosition = AltMediationBannerPosition::Bottom;
  AltMediationBannerSize BannerSize = AltMediationBannerSize::Banner;
  ::PartnerNetworkSettings PartnerNetworkSettings;

  // The quoted names are the record's keys: renaming a member is harmless while its string stays,
  // but changing a string breaks the link to records already written.
  static void DescribeFields(engine::FieldList<AltMediationSettings>& f) {
    f.Field("AltMediationIosAppKey", &AltMediationSettings::AltMediationIosAppKey)
        .Field("AltMediationAndroidAppKey", &AltMediationSettings::AltMediationAndroidAppKey)
        .Field("BannerPosition", &AltMediationSettings::BannerPosition)
        .Field("BannerSize", &AltMediationSettings::BannerSize)
        .Field("PartnerNetworkSettings", &AltMediationSettings::PartnerNetworkSettings);
  }
};
