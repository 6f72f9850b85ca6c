#pragma once
// A wheel's physics, on the wheel object below a wheel part (which holds the wheel's own body
// and collider). The collider touches everything without friction and nothing turns the wheel:
// thrust parts push the vehicle and the wheel slides, while its visible first child spins to
// match. Its one tangential force is the brake, which engages as the drive input falls after the
// touch is released; soft surface faces add a drag against the whole velocity. It also raises
// the "BrakeDust" effect and plays its impact sound on the road.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/vehicle/parts/IBreakForceProvider.h"
#include "game/vehicle/parts/IRPMHandler.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

class WheelController : public engine::Component, public IRPMHandler {
 public:
  /// Resource path of the brake-dust effect copied under every wheel.
  static constexpr const char* kBrakeDustPath = "BrakeDust";

  // --- Designer fields ---
  /// Wheel radius (m): the spin rate and the dust's place. 0 or less: the visual never spins.
  float radius = 0.5f;
  /// Road impact sound; none: no sound.
  std::shared_ptr<const engine::AudioClip> clip;

  WheelController() = default;
  /// A copy keeps the designer fields and starts as a new wheel.
  WheelController(const WheelController& other);

  // --- Drive input ---
  /// Every frame of a run: no brake while `hold`, else the wheel part's brake strength scaled by
  /// how far the drive value has fallen (full at 0). No provider: no brake.
  void Fire(float amount, bool hold) override;

  // --- Written by the contact-modification handler inside the step ---
  void SetSurfaceDrag(float drag) { _break = drag; }
  void SetCoupling(float coupling) { _coupling = coupling; }

  // --- Reads ---
  float BrakeStrength() const { return _breakForce; }
  float SurfaceDrag() const { return _break; }
  float Coupling() const { return _coupling; }
  /// Magnitude of the brake force of the last physics step.
  float BrakeForce() const { return _brakeForce; }
  /// Direction along the surface at the last contact, in the plane of play.
  engine::Vec3 SurfaceDirection() const { return _normal; }
  engine::Vec3 ContactPoint() const { return _contactPoint; }
  engine::ParticleSystem* BrakeDust() const;
  engine::Transform* Visual() const;
  engine::Rigidbody* Body() const;
  /// The body id this wheel is registered under; 0 when it is not registered.
  uint64_t RegisteredId() const { return _registeredId; }

  // --- Lifecycle ---
  void OnCreate() override;
  void OnFrame() override;
  /// Before the simulation: no drag, coupling 1, no brake force until the contacts say otherwise.
  void OnStep() override;
  void OnContactBegin(const engine::Contact& contact) override;
  void OnContactStay(const engine::Contact& contact) override;
  void OnTeardown() override;

  static void Register();

 private:
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<engine::Object> _visual;
  // The provider with the component that carries it, so a destroyed one reads none.
  IBreakForceProvider* _breakForceProvider = nullptr;
  engine::Ref<engine::Component> _breakForceProviderOwner;
  engine::Vec3 _normal{0};
  engine::Vec3 _contactPoint{0};
  float _breakForce = 0;
  float _coupling = 1;
  float _brakeForce = 0;
  engine::Ref<engine::ParticleSystem> _brakeDust;
  float _break = 0;
  // The id the wheel registered under, so teardown removes exactly its own entry.
  uint64_t _registeredId = 0;
};
