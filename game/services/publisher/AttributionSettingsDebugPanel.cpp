/*
 * Shows whether the Android developer key in the shared settings is filled in. Only the result of
 * the empty test goes to the display, not the key's text.
 */
#include "game/services/publisher/AttributionSettingsDebugPanel.h"

#include "engine/data/Registry.h"
#include "game/services/publisher/Kestrova.h"

void AttributionSettingsDebugPanel::Initialize() {
  Set(_devKeySet, !Kestrova::Settings().AttributionSettings.AttributionAndroidDevKey.empty());
}

void AttributionSettingsDebugPanel::Register() {
  engine::Kind<AttributionSettingsDebugPanel>("AttributionSettingsDebugPanel")
      .Field("_devKeySet", &AttributionSettingsDebugPanel::_devKeySet);
}
