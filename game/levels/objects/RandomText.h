#pragma once
// A label that shows a randomly chosen word each time it is switched on.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class RandomText : public engine::Component {
 public:
  std::vector<std::string> words;

  void OnEnable() override;

  static void Register();
};
