#pragma once
// A settings panel of the debug panel: which analytics services the settings switch on.
#include "game/services/publisher/AbstractDebugSettingsPanel.h"

class AnalyticsSettingsDebugPanel : public AbstractDebugSettingsPanel {
 public:
  // Designer fields
  engine::Ref<BoolData> _useLegacyEventSystem;
  /// Always on.
  engine::Ref<BoolData> _isSocialEnabled;
  /// Always on.
  engine::Ref<BoolData> _isGameMetricsEnabled;
  engine::Ref<BoolData> _isMetricsEnabled;
  engine::Ref<BoolData> _isAttributionEnabled;
  engine::Ref<BoolData> _isAppAnalyticsEnabled;

  void Initialize() override;

  static void Register();
};
