#pragma once
// The metrics service's key, handed to it at start-up and never logged.
#include <string>

#include "engine/data/FieldList.h"

struct MetricsSettings {
  std::string MetricsApiKey;

  static void DescribeFields(engine::FieldList<MetricsSettings>& f) {
    f.Field("MetricsApiKey", &MetricsSettings::MetricsApiKey);
  }
};
