#pragma once
// A settings panel of the debug panel: whether the metrics service has its key.
#include "game/services/publisher/AbstractDebugSettingsPanel.h"

class MetricsSettingsDebugPanel : public AbstractDebugSettingsPanel {
 public:
  // Designer fields
  engine::Ref<BoolData> _apiKeySet;

  void Initialize() override;

  static void Register();
};
