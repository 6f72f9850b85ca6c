#pragma once
// Settings of the consent pop-up.
#include <string>

#include "engine/data/FieldList.h"

struct PrivacyPolicySettings {
  /// Start-up asks for consent (while it has not been given).
  bool IsPrivacyPolicyEnabled = false;
  std::string IOSPrivacyPolicyLink;
  /// The pop-up's link button opens this one, on every platform.
  std::string AndroidPrivacyPolicyLink;

  static void DescribeFields(engine::FieldList<PrivacyPolicySettings>& f) {
    f.Field("IsPrivacyPolicyEnabled", &PrivacyPolicySettings::IsPrivacyPolicyEnabled)
        .Field("IOSPrivacyPolicyLink", &PrivacyPolicySettings::IOSPrivacyPolicyLink)
        .Field("AndroidPrivacyPolicyLink", &PrivacyPolicySettings::AndroidPrivacyPolicyLink);
  }
};
