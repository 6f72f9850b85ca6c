#pragma once
// Process-wide audio: the global pause and the one-shot helper.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

class AudioSource;

class Audio {
 public:
  /// Pauses every sound, including those started while it is on, until it is switched off.
  /// Process state: it lasts across scene loads (the runtime's stop clears it).
  static void SetPaused(bool paused);
  static bool paused();

  /// Plays `clip` once from a new positional object "One shot audio" at world `position` in the
  /// active scene; the object is destroyed by the audio step once the clip has played out.
  /// Returns its source (valid for this callback), or none, with one log line, without a clip.
  static AudioSource* PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume = 1);

  /// True while sounds reach a real output device; false when silent (headless, no device).
  static bool hasDevice();
};

}  // namespace engine
