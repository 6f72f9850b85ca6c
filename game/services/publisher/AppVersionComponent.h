#pragma once
// A version label of the debug panel: when enabled, the Text on its object shows
// "Version\n" and the application's version.
#include "engine/core/Component.h"

class AppVersionComponent : public engine::Component {
 public:
  void OnEnable() override;

  static void Register();
};
