#pragma once
// Publishes the gradient sky's values as global shader values: when switched on and at every
// late frame (also outside play). Globals outlive the component: the last values stay until
// something publishes new ones.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FogSettings : public engine::Component {
 public:
  // Designer values (no code defaults). The colour names are spelled so in scene data.
  engine::Vec4 TopCollor{0};     // "TopColorSkybox"
  engine::Vec4 BottomCollor{0};  // "BottomColorSkybox"
  engine::Vec3 UpVector{0};      // "UpSkybox" (w = 0)
  float Exponent = 0;            // "ExpSkybox"

  FogSettings() = default;
  FogSettings(const FogSettings& o)
      : Component(o), TopCollor(o.TopCollor), BottomCollor(o.BottomCollor), UpVector(o.UpVector), Exponent(o.Exponent) {}

  void Publish() const;

  void OnEnable() override { Publish(); }
  void OnLateFrame() override { Publish(); }

  static void Register();
};
