/*
 * Fills one row per analytics switch from the current settings when Initialize runs, as a one-time
 * copy; the rows themselves are bound by name in Register.
 */
#include "game/services/publisher/AnalyticsSettingsDebugPanel.h"

#include "engine/data/Registry.h"
#include "game/services/publisher/Kestrova.h"

void AnalyticsSettingsDebugPanel::Initialize() {
  const AnalyticsSettings& s = Kestrova::Settings().AnalyticsSettings;
  Set(_useLegacyEventSystem, s.UseLegacyEventSystem);
  // Social and game metrics are read through accessors that return true, so their rows show on
  // even when the record stores false. The other rows show the stored flag.
  Set(_isSocialEnabled, s.IsSocialEnabled());
  Set(_isGameMetricsEnabled, s.IsGameMetricsEnabled());
  Set(_isMetricsEnabled, s.IsMetricsEnabled);
  Set(_isAttributionEnabled, s.IsAttributionEnabled);
  Set(_isAppAnalyticsEnabled, s.IsAppAnalyticsEnabled);
}

void AnalyticsSettingsDebugPanel::Register() {
  engine::Kind<AnalyticsSettingsDebugPanel>("AnalyticsSettingsDebugPanel")
      .Field("_useLegacyEventSystem", &AnalyticsSettingsDebugPanel::_useLegacyEventSystem)
      .Field("_isSocialEnabled", &AnalyticsSettingsDebugPanel::_isSocialEnabled)
      .Field("_isGameMetricsEnabled", &AnalyticsSettingsDebugPanel::_isGameMetricsEnabled)
      .Field("_isMetricsEnabled", &AnalyticsSettingsDebugPanel::_isMetricsEnabled)
      .Field("_isAttributionEnabled", &AnalyticsSettingsDebugPanel::_isAttributionEnabled)
      .Field("_isAppAnalyticsEnabled", &AnalyticsSettingsDebugPanel::_isAppAnalyticsEnabled);
}
