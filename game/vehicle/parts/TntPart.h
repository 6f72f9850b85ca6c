#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/vehicle/parts/MainPart.h"

/// An explosive box: a preset box that blows up when it breaks.
class TntPart : public MainPart {
 public:
  /// Template of the explosion effect.
  engine::Ref<engine::Object> particles;
  float explosionForce = 0;
  float explosionRadius = 0;

  static void Register();
};
