/*
 * Plays sounds in answer to static events of the finish trigger, the parts, the part shop and the
 * end-level screen, so those raise an event without naming this class. OnCreate publishes the
 * instance and subscribes; OnTeardown has to remove the same four pairs, because the events
 * outlive the scene object. A new handler therefore needs a line in both.
 */
#include "game/flow/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/flow/EndLevelUI.h"
#include "game/foundation/SoundUtils.h"
#include "game/foundation/VibrationManager.h"
#include "game/levels/objects/FinishTrigger.h"
#include "game/vehicle/construction/BuyPart.h"
#include "game/vehicle/parts/Part.h"

namespace {

// A source that is unset or already gone plays nothing, so the handlers need no check of their
// own.
void PlaySource(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.get()) s->Play();
}

}  // namespace

void SoundManager::OnCreate() {
  Instance = this;
  if (jointBreakSounds.empty())
    engine::Log::Error("SoundManager on '" + object().name() + "': no joint-break sounds; breaks play nothing");
  // Written as a negated comparison so that NaN is reported too; a test for MaxImpulse <= 0 would
  // let it pass. Set-up continues after the log line.
  if (!(MaxImpulse > 0))
    engine::Log::Error("SoundManager on '" + object().name() + "': MaxImpulse must be above 0 (is " +
                       std::to_string(MaxImpulse) + ")");
  FinishTrigger::OnPlayerEndLevel.Add(this, &SoundManager::Win);
  Part::OnMerge.Add(this, &SoundManager::PlayMerge);
  BuyPart::ObBuyPart.Add(this, &SoundManager::PlayBuy);
  EndLevelUI::OnStarPlaced.Add(this, &SoundManager::PlayStar);
}

void SoundManager::OnTeardown() {
  FinishTrigger::OnPlayerEndLevel.Remove(this, &SoundManager::Win);
  Part::OnMerge.Remove(this, &SoundManager::PlayMerge);
  BuyPart::ObBuyPart.Remove(this, &SoundManager::PlayBuy);
  EndLevelUI::OnStarPlaced.Remove(this, &SoundManager::PlayStar);
}

// The star count is ignored: one star and three play the same sound.
void SoundManager::Win(int) { PlaySource(win); }

void SoundManager::PlayMerge(const PartType*, int) { PlaySource(mergeSound); }

// Purchases raised with true stay silent here; only those raised with false play the buy sound.
void SoundManager::PlayBuy(bool rewarded) {
  if (!rewarded) PlaySource(buySound);
}

void SoundManager::UnlockSound() { PlaySource(unlockSound); }

// Unlike the other handlers, this one goes through SoundUtils at the world origin instead of a
// source, and adds a vibration for each star placed.
void SoundManager::PlayStar() {
  SoundUtils::Play(starUnlock, engine::Vec3(0));
  VibrationManager::Vibrate(starHaptic);
}

void SoundManager::Register() {
  engine::Kind<SoundManager>("SoundManager")
      .Field("DragClip", &SoundManager::DragClip)
      .Field("DropClip", &SoundManager::DropClip)
      .Field("MinImpulse", &SoundManager::MinImpulse)
      .Field("MaxImpulse", &SoundManager::MaxImpulse)
      .Field("jointBreakSounds", &SoundManager::jointBreakSounds)
      .Field("win", &SoundManager::win)
      .Field("mergeSound", &SoundManager::mergeSound)
      .Field("buySound", &SoundManager::buySound)
      .Field("unlockSound", &SoundManager::unlockSound)
      .Field("starUnlock", &SoundManager::starUnlock)
      .Field("starHaptic", &SoundManager::starHaptic)
      .Operation("PlayBreak", &SoundManager::PlayBreak)
      .Operation("UnlockSound", &SoundManager::UnlockSound);
}
