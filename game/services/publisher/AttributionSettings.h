#pragma once
// The attribution service's developer keys and app identifier.
#include <string>

#include "engine/data/FieldList.h"

struct AttributionSettings {
  /// Not read here: the desktop reads the Android key.
  std::string AttributionDevKey;
  std::string AttributionAndroidDevKey;
  /// Passed to the service as the app identifier.
  std::string IosAppId;

  static void DescribeFields(engine::FieldList<AttributionSettings>& f) {
    f.Field("AttributionDevKey", &AttributionSettings::AttributionDevKey)
        .Field("AttributionAndroidDevKey", &AttributionSettings::AttributionAndroidDevKey)
        .Field("IosAppId", &AttributionSettings::IosAppId);
  }
};
