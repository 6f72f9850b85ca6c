#pragma once
// Which advertising services and advertisement kinds the game uses.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "game/services/publisher/AdType.h"
#include "game/services/publisher/IAdvertisingService.h"

struct AdvertisingSettings {
  /// Shown by the debug panel only.
  bool IsEditorAdsEnabled = false;
  /// The game-analytics service also hears the second mediation network's impressions.
  bool IsAltMediationEnabled = false;
  /// The mediation service is registered at start-up (and game analytics hears its impressions).
  bool IsMediationEnabled = false;
  /// The kinds whose mediation modules and per-kind analytics exist. In the file: a list of
  /// kind names (["RewardedVideo", "Interstitial"]).
  AdType SupportedAdModules = AdType::None;

  /// The advertising services registered before start-up (the mediation configuration hook
  /// fills it); the advertising start-up step hands them to the advertising manager. Run-time
  /// state, not designer data.
  static inline std::vector<engine::Ref<IAdvertisingService>> ActiveAdvertisingService;

  static void DescribeFields(engine::FieldList<AdvertisingSettings>& f) {
    f.Field("IsEditorAdsEnabled", &AdvertisingSettings::IsEditorAdsEnabled)
        .Field("IsAltMediationEnabled", &AdvertisingSettings::IsAltMediationEnabled)
        .Field("IsMediationEnabled", &AdvertisingSettings::IsMediationEnabled)
        .Property<std::vector<AdType>>(
            "SupportedAdModules",
            [](const AdvertisingSettings& s) {
              std::vector<AdType> kinds;
              for (AdType k : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner})
                if (HasFlag(s.SupportedAdModules, k)) kinds.push_back(k);
              return kinds;
            },
            [](AdvertisingSettings& s, std::vector<AdType> kinds) {
              s.SupportedAdModules = AdType::None;
              for (AdType k : kinds) s.SupportedAdModules = s.SupportedAdModules | k;
            });
  }
};
