#include "game/vehicle/parts/BoxPartType.h"

#include "engine/data/Registry.h"

void BoxPartType::Register() {
  engine::Kind<BoxPartType>("BoxPartType")
      .Field("BreakForce", &BoxPartType::_breakForce)
      .Field("Mass", &BoxPartType::_mass)
      .Field("Debris", &BoxPartType::_debris)
      .Field("DestroyForce", &BoxPartType::_destroyForce)
      .Field("DestroySound", &BoxPartType::_destroySound)
      .Field("HitSounds", &BoxPartType::_hitSounds);
}
