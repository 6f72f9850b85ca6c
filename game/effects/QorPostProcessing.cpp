/*
 * Hooks into the camera on its own object at switch-on; for each image that camera delivers, it
 * loads the component's values into the material and blits with it. Switch-off removes the hook
 * with the same owner and key that added it. A missing camera or material is logged once per
 * component, and the image is then left alone.
 */
#include "game/effects/QorPostProcessing.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/data/SharedAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace {
// The key holds its own address, so it is distinct from the address of every other live object
// without any registry.
const void* const kRenderImageKey = &kRenderImageKey;
}

void QorPostProcessing::OnEnable() {
  camera_ = object().GetComponent<engine::Camera>();
  engine::Camera* cam = camera_.get();
  if (!cam) {
    if (!reportedNoCamera_)
      engine::Log::Warning("QorPostProcessing on '" + object().name() + "': no camera on the object; no effect");
    reportedNoCamera_ = true;
    return;
  }
  cam->onRenderImage.Add(this, kRenderImageKey,
                         [this](engine::Camera& c, const engine::TexturePtr& image) { OnRenderImage(c, image); });
}

// The reference is empty if no camera was found or it no longer exists; there is then nothing to
// unhook.
void QorPostProcessing::OnDisable() {
  if (engine::Camera* cam = camera_.get()) cam->onRenderImage.Remove(this, kRenderImageKey);
}

void QorPostProcessing::OnRenderImage(engine::Camera&, const engine::TexturePtr& image) {
  engine::Material* m = _lutMat.get();
  if (!m) {
    // Drawing nothing lets the renderer pass the image through unchanged.
    if (!reportedNoMaterial_)
      engine::Log::Warning("QorPostProcessing on '" + object().name() +
                           "': no material in '_lutMat'; the image is shown ungraded");
    reportedNoMaterial_ = true;
    return;
  }
  // Copies of this component start with the same `_lutMat`, so every property is set again before
  // the blit; one left out could keep the value another copy wrote.
  m->SetTexture("_MainTex", image);
  m->SetFloat("_Intensity", intensity);
  m->SetColor("_VignetteColor", vignetteColor);
  m->SetFloat("_Contrast", contrast);
  m->SetFloat("_Smoothness", smoothness);
  m->SetFloat("_Saturation", saturation);
  m->SetFloat("_Brightness", brightness);
  engine::Graphics::Blit(_lutMat);
}

void QorPostProcessing::Register() {
  engine::Kind<QorPostProcessing>("QorPostProcessing")
      .Field("smoothness", &QorPostProcessing::smoothness)
      .Field("intensity", &QorPostProcessing::intensity)
      .Field("vignetteColor", &QorPostProcessing::vignetteColor)
      .Field("contrast", &QorPostProcessing::contrast)
      .Field("saturation", &QorPostProcessing::saturation)
      .Field("brightness", &QorPostProcessing::brightness)
      .Field("_lutMat", &QorPostProcessing::_lutMat);
}
