#pragma once
// The audio components as designer data: kinds "AudioSource" (its `clip` is a resource path,
// "sounds/merge" for assets/sounds/merge.wav) and "AudioListener".
namespace engine {

/// Registers the kinds and the clip loader; running it again is harmless. `AudioModule()` runs
/// it at start.
void RegisterAudioKinds();

}  // namespace engine
