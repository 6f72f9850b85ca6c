/*
 * Registers the panel without fields; Initialize is empty because there are no rows to fill.
 */
#include "game/services/publisher/AppAnalyticsSettingsDebugPanel.h"

#include "engine/data/Registry.h"

void AppAnalyticsSettingsDebugPanel::Initialize() {}

void AppAnalyticsSettingsDebugPanel::Register() {
  engine::Kind<AppAnalyticsSettingsDebugPanel>("AppAnalyticsSettingsDebugPanel");
}
