#pragma once
// The social network's settings. The desktop has no configuration file of that service, so
// its configuration lists (app identifiers, client tokens) are kept here too.
#include <string>
#include <vector>

#include "engine/data/FieldList.h"

struct SocialSdkSettings {
  std::string AppName;
  /// The social service's own configuration lists.
  std::vector<std::string> AppIds;
  std::vector<std::string> ClientTokens;

  /// The first entry of the service's lists ("" when empty).
  std::string SocialAppId() const { return AppIds.empty() ? std::string() : AppIds.front(); }
  std::string SocialClientToken() const { return ClientTokens.empty() ? std::string() : ClientTokens.front(); }

  static void DescribeFields(engine::FieldList<SocialSdkSettings>& f) {
    f.Field("AppName", &SocialSdkSettings::AppName)
        .Field("AppIds", &SocialSdkSettings::AppIds)
        .Field("ClientTokens", &SocialSdkSettings::ClientTokens);
  }
};
