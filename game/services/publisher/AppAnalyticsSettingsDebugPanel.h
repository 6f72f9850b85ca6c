#pragma once
// The debug panel's settings panel of the app-analytics service: nothing to show besides its
// title.
#include "game/services/publisher/AbstractDebugSettingsPanel.h"

class AppAnalyticsSettingsDebugPanel : public AbstractDebugSettingsPanel {
 public:
  void Initialize() override;

  static void Register();
};
