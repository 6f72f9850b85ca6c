/*
 * Scales a particle system's emission by the drive value found above it, and turns the effect
 * once, at launch. The launch subscription follows enabling and disabling, so a switched-off
 * effect is not called.
 */
#include "game/vehicle/parts/RPMParticleEffect.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/parts/TurboPart.h"

void RPMParticleEffect::OnCreate() {
  _rpmHandler = RPMProviderRef::FindInParents(object());
  _particle = object().GetComponent<engine::ParticleSystem>();
  if (!_rpmHandler.get()) {
    engine::Log::Warning("RPMParticleEffect on '" + object().name() + "': no drive value above it; switched off");
    object().SetActive(false);
  }
}

void RPMParticleEffect::OnEnable() { GameManager::OnGameStart.Add(this, &RPMParticleEffect::OnLaunch); }

void RPMParticleEffect::OnDisable() { GameManager::OnGameStart.Remove(this, &RPMParticleEffect::OnLaunch); }

void RPMParticleEffect::OnLaunch() {
  // Only a TurboPart has a thrust direction; with any other provider the effect keeps its
  // rotation.
  if (auto* part = dynamic_cast<TurboPart*>(_rpmHandler.get()))
    transform().SetRotation(engine::math::LookRotation(-part->GetForceDir(), engine::math::kUp));
}

void RPMParticleEffect::OnFrame() {
  if (engine::ParticleSystem* particles = _particle.get())
    particles->rateOverTime = maxEmissionCount * engine::math::Clamp01(_rpmHandler.RPM());
}

void RPMParticleEffect::Register() {
  engine::Kind<RPMParticleEffect>("RPMParticleEffect").Field("maxEmissionCount", &RPMParticleEffect::maxEmissionCount);
}
