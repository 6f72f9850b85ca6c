#pragma once
// Hides its object on this platform: the object switches itself off whenever it is switched on.
#include "engine/core/Component.h"

class IOSActive : public engine::Component {
 public:
  void OnEnable() override;

  static void Register();
};
