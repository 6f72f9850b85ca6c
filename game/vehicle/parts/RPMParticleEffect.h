#pragma once
// The exhaust of a thrust part: its particle rate follows the part's RPM, and at launch it turns
// its forward axis against the thrust.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/parts/IRPMProvider.h"

class RPMParticleEffect : public engine::Component {
 public:
  // --- Designer fields ---
  /// Particles per second at full drive.
  float maxEmissionCount = 10;

  RPMParticleEffect() = default;
  /// A copy keeps the designer field and finds its provider and particles at its own creation.
  RPMParticleEffect(const RPMParticleEffect& other) : engine::Component(other), maxEmissionCount(other.maxEmissionCount) {}

  /// The provider read every frame; none when none was found or it is destroyed (RPM 0 then).
  IRPMProvider* Provider() const { return _rpmHandler.get(); }

  /// Finds the provider on its object or an ancestor and the particle system on its own object;
  /// without a provider it switches its own object off.
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

  static void Register();

 private:
  /// At launch, for a thrust part: forward against the thrust, world up as the up hint.
  void OnLaunch();

  RPMProviderRef _rpmHandler;
  engine::Ref<engine::ParticleSystem> _particle;
};
