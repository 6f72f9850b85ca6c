/*
 * Forwards the global pause and the device query to AudioSystem, and builds one-shot sounds as an
 * ordinary scene object with a configured AudioSource.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

void Audio::SetPaused(bool paused) { detail::AudioSystem::SetPaused(paused); }

bool Audio::paused() { return detail::AudioSystem::paused(); }

AudioSource* Audio::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume) {
  if (!clip) {
    Log::Warning("Audio: a one-shot sound was asked for with no clip");
    return nullptr;
  }
  Object* o = Object::Create("One shot audio");
  o->transform().SetPosition(position);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = std::move(clip);
  s->volume = volume;
  s->positional = true;
  s->voice_.oneShot = true;
  s->Play();
  // The object exists only for this sound, so when Play leaves the source not playing it is
  // destroyed here and the caller gets null.
  if (!s->isPlaying()) {
    Object::Destroy(o);
    return nullptr;
  }
  return s;
}

bool Audio::hasDevice() { return detail::AudioSystem::hasDevice(); }

}  // namespace engine
