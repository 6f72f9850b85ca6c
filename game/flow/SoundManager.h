#pragma once
// The game scene's central sounds. These are the members the vehicle parts and wheels read
// while building and running. Everything they use is inline in this header, so the parts and
// the construction reach it without linking the flow module.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/services/haptics/HapticsService.h"
#include "game/foundation/AudioSettings.h"

class PartType;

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

  // --- Event sounds (designer fields) ---
  /// Played when the finish line is reached.
  engine::Ref<engine::AudioSource> win;
  /// Played on every merge.
  engine::Ref<engine::AudioSource> mergeSound;
  /// Played on every shop purchase not paid by a reward.
  engine::Ref<engine::AudioSource> buySound;
  /// Played when a map level point unlocks.
  engine::Ref<engine::AudioSource> unlockSound;
  /// One-shot sound of a star placed on the level-end screen.
  AudioSettings starUnlock;
  /// Haptic pattern played with that star.
  engine::HapticPreset starHaptic = engine::HapticPreset::None;

  void Win(int stars);
  void PlayMerge(const PartType* partType, int level);
  /// Silent for a purchase paid by a reward.
  void PlayBuy(bool rewarded);
  void UnlockSound();
  /// The star sound at the world origin, then the star haptic.
  void PlayStar();

  void OnCreate() override;
  void OnTeardown() override;

  static void Register();
};
