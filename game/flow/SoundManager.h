#pragma once
// The game scene's central sounds. These are the members the vehicle parts and wheels read
// while building and running. Everything they use is inline in this header, so the parts and
// the construction reach it without linking the flow module.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/foundation/AudioSettings.h"

class SoundManager : public engine::Component {
 public:
  /// Set when the component is created; reads none once its scene is gone.
  static inline engine::Ref<SoundManager> Instance;

  /// Played where a part is picked up.
  AudioSettings DragClip;
  /// Played where a part is dropped.
  AudioSettings DropClip;
  /// Impact impulse (N·s) above which a wheel's road-impact sound plays.
  float MinImpulse = 0;
  /// Impulse scale of that sound's volume: (impulse − MinImpulse) / MaxImpulse, in [0, 0.5].
  float MaxImpulse = 0;
  /// The pool for `PlayBreak`, at least one source.
  std::vector<engine::Ref<engine::AudioSource>> jointBreakSounds;

  /// Plays a uniformly chosen source of `jointBreakSounds`; nothing when the pool is empty.
  void PlayBreak() {
    if (jointBreakSounds.empty()) return;
    int i = engine::Random::Range(0, static_cast<int>(jointBreakSounds.size()));
    if (engine::AudioSource* s = jointBreakSounds[static_cast<size_t>(i)].get()) s->Play();
  }

  void OnCreate() override;

  static void Register();
};
