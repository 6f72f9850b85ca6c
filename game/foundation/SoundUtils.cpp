/*
 * Builds a new object for each sound, sets up and starts its source, then schedules the object's
 * destruction; the settings overload goes through the same path.
 */
#include "game/foundation/SoundUtils.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

engine::AudioSource* SoundUtils::Play(const std::shared_ptr<const engine::AudioClip>& clip, engine::Vec3 pos,
                                      float volume) {
  if (!clip) {
    // Its length sets the object's lifetime; without one there is nothing to play or time.
    engine::Log::Error("SoundUtils.Play: no clip");
    return nullptr;
  }
  engine::Object* o = engine::Object::Create(kObjectName);
  o->transform().SetPosition(pos);
  auto* source = o->AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->volume = volume;
  source->Play();
  // The returned source goes with its object: for a 2 s clip, a caller must not use the pointer
  // once those 2 s are over.
  engine::Object::Destroy(o, clip->length());
  return source;
}

engine::AudioSource* SoundUtils::Play(const AudioSettings& settings, engine::Vec3 pos) {
  return Play(settings.Clip, pos, settings.Volume);
}
