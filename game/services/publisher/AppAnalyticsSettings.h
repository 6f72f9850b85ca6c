#pragma once
// The app-analytics service has no settings of its own; the record keeps its place.
#include "engine/data/FieldList.h"

struct AppAnalyticsSettings {
  static void DescribeFields(engine::FieldList<AppAnalyticsSettings>&) {}
};
