#pragma once
// The break sound of a breakable part: on a child object with an audio source, it plays (with
// its haptic pattern) when the part above it explodes.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/haptics/HapticsService.h"
#include "game/foundation/AudioSettings.h"

class BreakablePart;

class DestroyAudio : public engine::Component {
 public:
  /// Played with the sound (Selection, 0, when the box set-up adds the component).
  engine::HapticPreset vibroType = engine::HapticPreset::Selection;

  DestroyAudio() = default;
  /// A copy keeps the designer field and finds its part and source again at its creation.
  DestroyAudio(const DestroyAudio& other) : engine::Component(other), vibroType(other.vibroType) {}

  /// The source's clip, pitch and volume.
  void Init(const AudioSettings& settings);
  /// The `OnBreak` listener.
  void Play();

  BreakablePart* BreakablePartFound() const { return _part.get(); }

  void OnCreate() override;
  void OnTeardown() override;

  static void Register();

 private:
  engine::Ref<BreakablePart> _part;
  engine::Ref<engine::AudioSource> _source;
};
