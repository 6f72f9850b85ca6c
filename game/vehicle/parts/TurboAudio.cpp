/*
 * Turns the RPM events of a thrust part into volume changes: creation subscribes to the part and
 * to the game start, each raised RPM sets the volume at once, and teardown undoes both
 * subscriptions.
 */
#include "game/vehicle/parts/TurboAudio.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "game/flow/GameManager.h"

float TurboAudio::VolumeFor(float rpm) const {
  // With `minMaxVolume` (0.2, 0.8), RPM 0.5 gives 0.2 + 0.5 × 0.6 = 0.5, and RPM 3 counts as 1 and
  // gives 0.8.
  return minMaxVolume.x + engine::math::Clamp01(rpm) * (minMaxVolume.y - minMaxVolume.x);
}

void TurboAudio::OnCreate() {
  _turboPart = object().GetComponentInParent<TurboPart>(true);
  if (TurboPart* part = _turboPart.get()) part->OnRpmChange().Add(this, &TurboAudio::OnRpm);
  GameManager::OnGameStart.Add(this, &TurboAudio::OnLaunch);
  if (!source) engine::Log::Warning("TurboAudio on '" + object().name() + "': no source; the engine stays silent");
}

void TurboAudio::OnTeardown() {
  if (TurboPart* part = _turboPart.get()) part->OnRpmChange().Remove(this, &TurboAudio::OnRpm);
  GameManager::OnGameStart.Remove(this, &TurboAudio::OnLaunch);
}

void TurboAudio::OnLaunch() {
  if (engine::AudioSource* s = source.get()) {
    s->Play();
    // Without this the sound would start at the source's own volume and keep it until the first
    // RPM event.
    s->volume = 0;
  }
}

void TurboAudio::OnRpm(float rpm) {
  if (engine::AudioSource* s = source.get()) s->volume = VolumeFor(rpm);
}

void TurboAudio::Register() {
  engine::Kind<TurboAudio>("TurboAudio").Field("source", &TurboAudio::source).Field("minMaxVolume", &TurboAudio::minMaxVolume);
}
