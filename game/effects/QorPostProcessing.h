#pragma once
// The full-screen colour grading and vignette of a camera: after the camera has drawn, its image
// is redrawn over the screen through `_lutMat`, with this component's values set on the material
// every frame (so designer changes show at once).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
class Camera;
}

class QorPostProcessing : public engine::Component {
 public:
  // Designer values, each sent to the material property of its name.
  float smoothness = 0.2f;                  // "_Smoothness"
  float intensity = 0.7f;                   // "_Intensity"
  engine::Vec4 vignetteColor{0, 0, 0, 1};   // "_VignetteColor"
  float contrast = 1;                       // "_Contrast"
  float saturation = 1;                     // "_Saturation"
  float brightness = 1;                     // "_Brightness"
  /// The effect's material (required). Without it the image is shown unchanged.
  engine::MaterialPtr _lutMat;

  QorPostProcessing() = default;
  /// A copy keeps the designer values and is not hooked to a camera yet.
  QorPostProcessing(const QorPostProcessing& o)
      : Component(o),
        smoothness(o.smoothness),
        intensity(o.intensity),
        vignetteColor(o.vignetteColor),
        contrast(o.contrast),
        saturation(o.saturation),
        brightness(o.brightness),
        _lutMat(o._lutMat) {}

  void OnEnable() override;
  void OnDisable() override;

  static void Register();

 private:
  void OnRenderImage(engine::Camera& camera, const engine::TexturePtr& image);

  engine::Ref<engine::Camera> camera_;
  bool reportedNoCamera_ = false;
  bool reportedNoMaterial_ = false;
};
