#pragma once
// The root of the development tools in a scene: it switches its own object off when enabled
// and again in its first frame, so nothing placed under it ever shows in this build.
#include "engine/core/Component.h"

class DevelopmentBuild : public engine::Component {
 public:
  void OnEnable() override;
  void OnStart() override;

  static void Register();
};
