#include "game/foundation/RandomPitch.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/data/Registry.h"

void RandomPitch::OnCreate() {
  if (mysurce.empty()) {
    engine::Log::Error("RandomPitch on '" + object().name() + "': no audio sources to choose from");
    return;
  }
  int i = engine::Random::Range(0, static_cast<int>(mysurce.size()));
  engine::AudioSource* source = mysurce[static_cast<size_t>(i)].get();
  if (!source) return;
  if (source->isActiveAndEnabled()) source->Play();
  else _pending = source;
}

void RandomPitch::OnEnable() {
  // Set-up creates every component before enabling any: a source ahead of this one in the
  // set-up order is ready by now.
  if (engine::AudioSource* source = _pending.get(); source && source->isActiveAndEnabled()) {
    source->Play();
    _pending.Reset();
  }
}

void RandomPitch::OnStart() {
  if (engine::AudioSource* source = _pending.get()) source->Play();
  _pending.Reset();
}

void RandomPitch::Register() { engine::Kind<RandomPitch>("RandomPitch").Field("mysurce", &RandomPitch::mysurce); }
