/*
 * Enabling puts the component in the audio system's listener list; disabling or destroying takes
 * it out, and a repeated removal does nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/detail/AudioSystem.h"

namespace engine {

AudioListener::~AudioListener() { detail::AudioSystem::RemoveListener(this); }

void AudioListener::OnEnable() { detail::AudioSystem::AddListener(this); }

void AudioListener::OnDisable() { detail::AudioSystem::RemoveListener(this); }

}  // namespace engine
