/*
 * Registers the box type under its kind name and ties each private field to a data name that
 * matches its getter, without the member's leading underscore.
 */
#include "game/vehicle/parts/BoxPartType.h"

#include "engine/data/Registry.h"
#include "engine/data/SharedAssets.h"

void BoxPartType::Register() {
  engine::Kind<BoxPartType>("BoxPartType")
      .Field("BreakForce", &BoxPartType::_breakForce)
      .Field("Mass", &BoxPartType::_mass)
      .Field("Mesh", &BoxPartType::_mesh)
      .Field("Materials", &BoxPartType::_materials)
      .Field("Debris", &BoxPartType::_debris)
      .Field("DestroyForce", &BoxPartType::_destroyForce)
      .Field("DestroySound", &BoxPartType::_destroySound)
      .Field("HitSounds", &BoxPartType::_hitSounds);
}
