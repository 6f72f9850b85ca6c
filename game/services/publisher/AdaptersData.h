#pragma once
// The mediation adapters the game is built with, by name and version (shown by the debug
// panel). A designer record.
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/FieldList.h"

struct AdapterData {
  std::string Name;
  std::string Version;

  static void DescribeFields(engine::FieldList<AdapterData>& f) {
    f.Field("Name", &AdapterData::Name).Field("Version", &AdapterData::Version);
  }
};

class AdaptersData : public engine::Asset {
 public:
  std::vector<AdapterData> Adapters;

  static void Register();
};
