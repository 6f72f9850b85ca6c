#pragma once
// Plays a clip from its object. A 2D source is heard at full volume wherever it is; a
// positional one follows its object's transform every frame and is heard from the listener.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Audio;
namespace detail {
class AudioSystem;
}

class AudioSource : public Component {
 public:
  // Designer fields. Changes reach a playing sound at the next audio step.
  std::shared_ptr<const AudioClip> clip;
  /// 0 to 1.
  float volume = 1;
  /// Playback speed: 2 plays an octave up in half the time; 0 holds the sound where it is.
  float pitch = 1;
  bool loop = false;
  /// False: 2D (no distance or direction). True: heard from the listener's position.
  bool positional = false;
  /// Positional only: full volume up to `minDistance`, falling off with distance up to
  /// `maxDistance` (world units), constant beyond.
  float minDistance = 1;
  float maxDistance = 500;
  /// Starts playing whenever the component is enabled.
  bool playOnEnable = false;

  AudioSource() = default;
  /// Copies the designer fields; the copy is not playing.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnTeardown() override;

  /// Plays `clip` from its start (restarting it when already playing). Does nothing while the
  /// component is not active and enabled, or without a clip (one log line per source). While
  /// the global pause is on, the sound waits and starts when the pause ends.
  void Play();
  /// Stops and rewinds.
  void Stop();
  /// From `Play` until the clip has played to its end (never, while looping) or `Stop`. Stays
  /// true during the global pause. Updated by the audio step once per frame.
  bool isPlaying() const { return voice_.playing; }
  /// Seconds into the clip being played (0 when stopped).
  float time() const;

 private:
  friend class Audio;
  friend class detail::AudioSystem;

  // Run-time state of the sound being played; never copied.
  struct Voice {
    Voice() = default;
    Voice(const Voice&) : Voice() {}
    Voice& operator=(const Voice&) = delete;

    bool playing = false;
    /// Removed by the audio step when it finishes (the one-shot helper's objects).
    bool oneShot = false;
    bool warnedNoClip = false;
    /// The clip being played, held so its device buffer outlives the sound.
    std::shared_ptr<const AudioClip> clip;
    /// Device source id; 0 plays silently on the frame clock.
    unsigned device = 0;
    /// Seconds into the clip, for silent voices.
    double position = 0;
    /// Frame in which `Play` ran: the first frame does not advance a silent voice.
    int64_t startFrame = 0;
    /// Slot in the audio system's list of playing voices, or -1.
    int slot = -1;
    /// The values last given to the device source, so unchanged ones are not sent again.
    struct Applied {
      bool valid = false;
      float volume = 0, pitch = 0, minDistance = 0, maxDistance = 0;
      bool loop = false, positional = false;
      Vec3 position{0};
    } applied;
  };
  Voice voice_;
};

}  // namespace engine
