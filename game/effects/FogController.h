#pragma once
// Publishes the height fog's values as global shader values at every late frame of play (not
// when switched on, so in play they first reach the shaders at the end of the first frame).
// Globals outlive the component.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FogController : public engine::Component {
 public:
  // Designer values (no code defaults), published under their own names.
  engine::Vec3 FogOffset{0};  // w = 0
  engine::Vec3 FogAxis{0};    // w = 0
  float FogScale = 0;

  FogController() = default;
  FogController(const FogController& o) : Component(o), FogOffset(o.FogOffset), FogAxis(o.FogAxis), FogScale(o.FogScale) {}

  void Publish() const;

  void OnLateFrame() override;

  static void Register();
};
