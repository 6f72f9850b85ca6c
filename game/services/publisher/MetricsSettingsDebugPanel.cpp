/*
 * Shows only whether the metrics API key is non-empty, so the key's text never reaches the panel.
 */
#include "game/services/publisher/MetricsSettingsDebugPanel.h"

#include "engine/data/Registry.h"
#include "game/services/publisher/Kestrova.h"

void MetricsSettingsDebugPanel::Initialize() {
  Set(_apiKeySet, !Kestrova::Settings().MetricsSettings.MetricsApiKey.empty());
}

void MetricsSettingsDebugPanel::Register() {
  engine::Kind<MetricsSettingsDebugPanel>("MetricsSettingsDebugPanel")
      .Field("_apiKeySet", &MetricsSettingsDebugPanel::_apiKeySet);
}
