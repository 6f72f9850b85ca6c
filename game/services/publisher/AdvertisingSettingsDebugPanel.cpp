/*
 * Copies the advertising settings into the panel's rows when Initialize runs; nothing here writes
 * back or follows later changes. The three service switches are filled first, and together they
 * decide whether the module header and rows are visible. Register binds the row references by
 * name, so they must be assigned before Initialize fills them.
 */
#include "game/services/publisher/AdvertisingSettingsDebugPanel.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/services/publisher/Kestrova.h"

void AdvertisingSettingsDebugPanel::Initialize() {
  const AdvertisingSettings& s = Kestrova::Settings().AdvertisingSettings;
  Set(_isEditorAdsEnabled, s.IsEditorAdsEnabled);
  Set(_isAltMediationEnabled, s.IsAltMediationEnabled);
  Set(_isMediationEnabled, s.IsMediationEnabled);
  // SupportedAdModules plays no part here: with one service on and no kinds supported, the header
  // and rows still appear, each switched off.
  const bool any = s.IsEditorAdsEnabled || s.IsAltMediationEnabled || s.IsMediationEnabled;
  if (engine::Object* header = _modulesHeader.get()) header->SetActive(any);
  // Pairs each row with its flag by pointer, so the loop reads the members themselves without
  // copying a reference.
  const std::pair<const engine::Ref<BoolData>*, AdType> modules[] = {{&_bannerModule, AdType::Banner},
                                                                     {&_interstitialModule, AdType::Interstitial},
                                                                     {&_rewardedModule, AdType::RewardedVideo}};
  for (const auto& [row, kind] : modules) {
    Set(*row, HasFlag(s.SupportedAdModules, kind));
    // An unassigned row has no object to show or hide, hence the check.
    if (BoolData* b = row->get()) b->object().SetActive(any);
  }
}

void AdvertisingSettingsDebugPanel::Register() {
  engine::Kind<AdvertisingSettingsDebugPanel>("AdvertisingSettingsDebugPanel")
      .Field("_isEditorAdsEnabled", &AdvertisingSettingsDebugPanel::_isEditorAdsEnabled)
      .Field("_isAltMediationEnabled", &AdvertisingSettingsDebugPanel::_isAltMediationEnabled)
      .Field("_isMediationEnabled", &AdvertisingSettingsDebugPanel::_isMediationEnabled)
      .Field("_modulesHeader", &AdvertisingSettingsDebugPanel::_modulesHeader)
      .Field("_bannerModule", &AdvertisingSettingsDebugPanel::_bannerModule)
      .Field("_interstitialModule", &AdvertisingSettingsDebugPanel::_interstitialModule)
      .Field("_rewardedModule", &AdvertisingSettingsDebugPanel::_rewardedModule);
}
