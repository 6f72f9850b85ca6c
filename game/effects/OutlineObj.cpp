/*
 * Gives an object's renderer its outline values and reports the object to OutlineSystem for each
 * camera about to render it. OnEnable finds the renderer, sets the overrides and subscribes;
 * OnDisable unsubscribes but leaves the overrides in place. During play OnFrame replaces colour
 * and width with the system's.
 */
#include "game/effects/OutlineObj.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/effects/OutlineSystem.h"

namespace {
// Holds its own address, a value unique to this file, so Remove finds exactly what Add subscribed.
const void* const kWillRenderKey = &kWillRenderKey;
}

// The sine is mapped to 0..1, so the width never drops below the base for positive inputs. Width 2
// and amplitude 0.5 swing between 2 and 12, or 2 and 3 with useScaleShader.
float OutlineObj::PulseWidth(float t, float speed, float amplitude) const {
  const float w = outlineWidth;
  const float k = useScaleShader ? 1.0f : 10.0f;
  return w + w * k * ((std::sin(t * speed) + 1.0f) * 0.5f) * amplitude;
}

void OutlineObj::OnEnable() {
  Render = object().GetComponent<engine::Renderer>();
  engine::Renderer* r = Render.get();
  if (!r) {
    // Nothing to outline: no overrides, no reports, no pulse.
    if (!reportedNoRenderer_)
      engine::Log::Warning("OutlineObj on '" + object().name() + "': no renderer on the object; no outline");
    reportedNoRenderer_ = true;
    return;
  }
  // A MeshFilter with a mesh wins over a skinned renderer; with neither, SubMeshCount keeps its
  // value.
  if (auto* filter = object().GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh)
    SubMeshCount = filter->sharedMesh->subMeshCount();
  else if (auto* skinned = object().GetComponent<engine::SkinnedMeshRenderer>(); skinned && skinned->sharedMesh())
    SubMeshCount = skinned->sharedMesh()->subMeshCount();
  r->SetOverrideInt("_UseScale", useScaleShader ? 1 : 0);
  r->SetOverrideColor("_ColorOut", color);
  r->SetOverrideFloat("_OutWidth", outlineWidth);
  r->onWillRender.Add(this, kWillRenderKey, [this](engine::Camera& camera) { OnWillRender(camera); });
}

void OutlineObj::OnDisable() {
  if (engine::Renderer* r = Render.get()) r->onWillRender.Remove(this, kWillRenderKey);
}

void OutlineObj::OnWillRender(engine::Camera& camera) {
  if (enabled()) OutlineSystem::Add(this, camera);
}

void OutlineObj::OnFrame() {
  if (!engine::Application::isPlaying()) return;
  engine::Renderer* r = Render.get();
  // Without a live manager there is no colour or pulse to take: the object keeps what it has.
  OutlineSystem* system = OutlineSystem::Instance();
  if (!r || !system) return;
  // Only the override changes; the `color` field keeps the designer's value.
  r->SetOverrideColor("_ColorOut", system->Color);
  r->SetOverrideFloat("_OutWidth", PulseWidth(engine::Time::time(), system->Speed, system->Amplitude));
}

void OutlineObj::Register() {
  engine::Kind<OutlineObj>("OutlineObj")
      .Field("useScaleShader", &OutlineObj::useScaleShader)
      .Field("color", &OutlineObj::color)
      .Field("outlineWidth", &OutlineObj::outlineWidth);
}
