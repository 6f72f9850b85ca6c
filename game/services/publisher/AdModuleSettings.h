#pragma once
// One advertisement unit: its kind and its identifiers per platform (the desktop reads the
// Android one).
#include <string>

#include "engine/data/FieldList.h"
#include "game/services/publisher/AdType.h"

struct AdModuleSettings {
  ::AdType AdType = ::AdType::None;
  std::string IosModuleID;
  std::string AndroidModuleId;

  static void DescribeFields(engine::FieldList<AdModuleSettings>& f) {
    f.Field("AdType", &AdModuleSettings::AdType)
        .Field("IosModuleID", &AdModuleSettings::IosModuleID)
        .Field("AndroidModuleId", &AdModuleSettings::AndroidModuleId);
  }
};
