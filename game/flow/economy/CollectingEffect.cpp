#include "game/flow/economy/CollectingEffect.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"

using engine::Object;

void CollectingEffect::OnCreate() {
  // Opened for editing (the level tool) the scene keeps no pool: it would be saved with it.
  if (!engine::Application::isPlaying()) return;
  _mainCam = engine::Camera::main();
  if (Object* tpl = effect.get()) tpl->SetActive(false);
  // Room for a few bursts at once, so the pool seldom reallocates while icons travel.
  _pool.reserve(64);
  AddPoolCount(poolInitCount);
  Instance = this;
}

void CollectingEffect::Register() {
  engine::Kind<CollectingEffect>("CollectingEffect")
      .Field("effect", &CollectingEffect::effect)
      .Field("endPoint", &CollectingEffect::endPoint)
      .Field("parent", &CollectingEffect::parent)
      .Field("poolInitCount", &CollectingEffect::poolInitCount)
      .Field("duration", &CollectingEffect::duration)
      .Field("noiseForce", &CollectingEffect::noiseForce)
      .Field("splicing", &CollectingEffect::splicing);
}
