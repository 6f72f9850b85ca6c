#pragma once
// A partner network's app identifiers (shown by the debug panel).
#include <string>

#include "engine/data/FieldList.h"

struct PartnerNetworkSettings {
  std::string PartnerNetworkIosAppId;
  std::string PartnerNetworkAndroidAppId;

  static void DescribeFields(engine::FieldList<PartnerNetworkSettings>& f) {
    f.Field("PartnerNetworkIosAppId", &PartnerNetworkSettings::PartnerNetworkIosAppId)
        .Field("PartnerNetworkAndroidAppId", &PartnerNetworkSettings::PartnerNetworkAndroidAppId);
  }
};
