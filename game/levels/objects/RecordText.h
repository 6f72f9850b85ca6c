#pragma once
// The record canvas's line with the old record's distance in whole track units.
#include <string>

#include "engine/core/Component.h"

class RecordText : public engine::Component {
 public:
  /// Text with {0} for the distance.
  std::string format;

  void OnCreate() override;

  static void Register();
};
