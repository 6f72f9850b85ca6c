#pragma once
// One-shot sounds on a temporary object that removes itself when the clip is over, so the sound
// survives whoever asked for it (a breaking part, a wheel hitting the ground).
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "game/foundation/AudioSettings.h"

namespace engine {
class AudioSource;
}

class SoundUtils {
 public:
  /// Plays `clip` once from a new object "One time sound" at world `pos`, destroyed after the
  /// clip's length in scaled seconds. The source is 2D (heard at `volume` wherever it is);
  /// every other setting keeps its default. No clip: nothing, with one log line.
  static engine::AudioSource* Play(const std::shared_ptr<const engine::AudioClip>& clip, engine::Vec3 pos,
                                   float volume);
  /// The same with `settings.Clip`, at `settings.Volume` (the volume the part sounds use too).
  static engine::AudioSource* Play(const AudioSettings& settings, engine::Vec3 pos);

  static constexpr const char* kObjectName = "One time sound";
};
