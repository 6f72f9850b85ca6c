#pragma once
#include <array>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/vehicle/parts/MainPart.h"

/// An explosive box: a preset box that throws the bodies around it apart when it breaks.
class TntPart : public MainPart {
 public:
  /// Colliders one explosion pushes at most; further ones are ignored.
  static constexpr int kMaxColliders = 64;

  /// Template of the explosion effect; each copy is removed once it has played.
  engine::Ref<engine::Object> particles;
  float explosionForce = 0;
  float explosionRadius = 0;

  /// The box explosion, then the effect and an explosion force on the body of every collider
  /// (of the first 64) in the radius, once per collider.
  void Explosion() override;

  static void Register();

 private:
  // Made with the component and reused, so an explosion allocates no collider list.
  std::array<engine::Collider*, kMaxColliders> _colliders{};
};
