#pragma once
// The look, mass, strength and sounds of a preset box.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/foundation/AudioSettings.h"
#include "game/vehicle/parts/TagHitSound.h"

class BoxPartType : public engine::Asset {
 public:
  /// Break force of the box's joints (N).
  float BreakForce() const { return _breakForce; }
  /// Mass of the box's main rigid body.
  float Mass() const { return _mass; }
  /// Shape shown by the box.
  const engine::MeshPtr& Mesh() const { return _mesh; }
  /// Materials of the box's renderer, one per sub-mesh.
  const std::vector<engine::MaterialPtr>& Materials() const { return _materials; }
  /// Pieces created hidden inside the box and shown when it breaks (may be none).
  const engine::Ref<engine::Object>& Debris() const { return _debris; }
  /// Collision impulse (N·s) above which the box breaks.
  float DestroyForce() const { return _destroyForce; }
  /// Breaking sounds; one is chosen at random when the box is set up.
  const std::vector<::AudioSettings>& DestroySound() const { return _destroySound; }
  /// Contact sounds, one per tag of the object hit.
  const std::vector<TagHitSound>& HitSounds() const { return _hitSounds; }

  static void Register();

 private:
  float _breakForce = 0;
  float _mass = 0;
  engine::MeshPtr _mesh;
  std::vector<engine::MaterialPtr> _materials;
  engine::Ref<engine::Object> _debris;
  float _destroyForce = 0;
  std::vector<::AudioSettings> _destroySound;
  std::vector<TagHitSound> _hitSounds;
};
