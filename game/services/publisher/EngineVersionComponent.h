#pragma once
// A version label of the debug panel: when enabled, the Text on its object shows
// a title line ("Engine") and the engine's version.
#include "engine/core/Component.h"

class EngineVersionComponent : public engine::Component {
 public:
  void OnEnable() override;

  static void Register();
};
