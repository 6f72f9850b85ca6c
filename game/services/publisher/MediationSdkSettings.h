#pragma once
// The mediation service's key and advertisement units, and how its desktop stand-in behaves.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "game/services/publisher/AdModuleSettings.h"
#include "game/services/publisher/MediationStandInSettings.h"
#include "game/services/publisher/PartnerNetworkSettings.h"

enum class BannerPosition : int {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

struct MediationSdkSettings {
  /// Handed to the mediation service at its start; never logged.
  std::string SdkKey;
  /// The advertisement units, one entry per kind.
  std::vector<AdModuleSettings> _adModulesSettings;
  /// The banner display's, which this game never shows.
  BannerPosition MediationBannerPosition = BannerPosition::BottomCenter;
  engine::Vec4 BannerBackgroundColor{0, 0, 0, 0};
  ::PartnerNetworkSettings PartnerNetworkSettings;
  /// The desktop stand-in of the mediation service.
  MediationStandInSettings DesktopStandIn;

  /// The first entry of `_adModulesSettings` of that kind, or none.
  const AdModuleSettings* GetAdModuleSettingsForAdType(AdType adType) const {
    for (const AdModuleSettings& m : _adModulesSettings)
      if (m.AdType == adType) return &m;
    return nullptr;
  }

  static void DescribeFields(engine::FieldList<MediationSdkSettings>& f) {
    f.Field("SdkKey", &MediationSdkSettings::SdkKey)
        .Field("_adModulesSettings", &MediationSdkSettings::_adModulesSettings)
        .Field("MediationBannerPosition", &MediationSdkSettings::MediationBannerPosition)
        .Field("BannerBackgroundColor", &MediationSdkSettings::BannerBackgroundColor)
        .Field("PartnerNetworkSettings", &MediationSdkSettings::PartnerNetworkSettings)
        .Field("DesktopStandIn", &MediationSdkSettings::DesktopStandIn);
  }
};
