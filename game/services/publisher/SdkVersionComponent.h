#pragma once
// A version label of the debug panel: when enabled, the Text on its object shows
// "Kestrova SDK\n" and the SDK's version.
#include "engine/core/Component.h"

class SdkVersionComponent : public engine::Component {
 public:
  void OnEnable() override;

  static void Register();
};
