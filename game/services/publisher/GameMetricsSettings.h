#pragma once
// The game-analytics service's keys (shown, as set or not, by the debug panel).
#include <string>

#include "engine/data/FieldList.h"

struct GameMetricsSettings {
  std::string IOSGameKey;
  std::string IOSSecretKey;
  std::string AndroidGameKey;
  std::string AndroidSecretKey;

  static void DescribeFields(engine::FieldList<GameMetricsSettings>& f) {
    f.Field("IOSGameKey", &GameMetricsSettings::IOSGameKey)
        .Field("IOSSecretKey", &GameMetricsSettings::IOSSecretKey)
        .Field("AndroidGameKey", &GameMetricsSettings::AndroidGameKey)
        .Field("AndroidSecretKey", &GameMetricsSettings::AndroidSecretKey);
  }
};
