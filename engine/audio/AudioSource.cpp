/*
 * Hands the component's life cycle and playback calls to the audio system, which keeps the sound's
 * state in `voice_`; disabling only stops the sound, while teardown and destruction also give the
 * device source back.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/detail/AudioSystem.h"

namespace engine {

using detail::AudioSystem;

// `voice_` is left out, so the copy starts with no device source and slot -1.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      positional(other.positional),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      playOnEnable(other.playOnEnable) {}

AudioSource::~AudioSource() { AudioSystem::Release(*this); }

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

// A disabled source is silent; enabling it again plays only with `playOnEnable`.
void AudioSource::OnDisable() { AudioSystem::StopVoice(*this); }

void AudioSource::OnTeardown() { AudioSystem::Release(*this); }

void AudioSource::Play() { AudioSystem::Play(*this); }

void AudioSource::Stop() { AudioSystem::StopVoice(*this); }

float AudioSource::time() const {
  if (!voice_.playing) return 0;
  // `position` advances only for silent voices, so a device voice asks the device.
  return static_cast<float>(voice_.device ? AudioSystem::DeviceOffset(*this) : voice_.position);
}

}  // namespace engine
