#pragma once
// Which analytics services run, and how level milestones are counted.
#include "engine/data/FieldList.h"

struct AnalyticsSettings {
  /// Every completion of a milestone level reports it again (else only a new high-water mark).
  bool UseLegacyEventSystem = false;
  /// Shown by the debug panel only: the metrics service is started and used regardless.
  bool IsMetricsEnabled = false;
  /// Attribution is started, and its events are sent, only when set.
  bool IsAttributionEnabled = false;
  /// Shown by the debug panel only: the app-analytics service is started and used regardless.
  bool IsAppAnalyticsEnabled = false;

  /// The social and game-analytics services always run, whatever the record holds.
  bool IsSocialEnabled() const { return true; }
  bool IsGameMetricsEnabled() const { return true; }

  static void DescribeFields(engine::FieldList<AnalyticsSettings>& f) {
    f.Field("UseLegacyEventSystem", &AnalyticsSettings::UseLegacyEventSystem)
        .Field("IsSocialEnabled", &AnalyticsSettings::_isSocialEnabled)
        .Field("IsGameMetricsEnabled", &AnalyticsSettings::_isGameMetricsEnabled)
        .Field("IsMetricsEnabled", &AnalyticsSettings::IsMetricsEnabled)
        .Field("IsAttributionEnabled", &AnalyticsSettings::IsAttributionEnabled)
        .Field("IsAppAnalyticsEnabled", &AnalyticsSettings::IsAppAnalyticsEnabled);
  }

 private:
  // Kept so the record reads and writes back what the designer wrote.
  bool _isSocialEnabled = true;
  bool _isGameMetricsEnabled = true;
};
