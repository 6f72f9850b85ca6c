#pragma once
// A settings panel of the debug panel: whether the attribution service has the platform's developer
// key.
#include "game/services/publisher/AbstractDebugSettingsPanel.h"

class AttributionSettingsDebugPanel : public AbstractDebugSettingsPanel {
 public:
  // Designer fields
  engine::Ref<BoolData> _devKeySet;

  void Initialize() override;

  static void Register();
};
