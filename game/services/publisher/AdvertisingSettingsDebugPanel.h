#pragma once
// A settings panel of the debug panel: which advertising services run and, when any does, which
// kinds of advertisement have a module.
#include "game/services/publisher/AbstractDebugSettingsPanel.h"

class AdvertisingSettingsDebugPanel : public AbstractDebugSettingsPanel {
 public:
  // Designer fields
  engine::Ref<BoolData> _isEditorAdsEnabled;
  engine::Ref<BoolData> _isAltMediationEnabled;
  engine::Ref<BoolData> _isMediationEnabled;
  /// The header of the module rows, shown with them only while a service is on.
  engine::Ref<engine::Object> _modulesHeader;
  engine::Ref<BoolData> _bannerModule;
  engine::Ref<BoolData> _interstitialModule;
  engine::Ref<BoolData> _rewardedModule;

  void Initialize() override;

  static void Register();
};
