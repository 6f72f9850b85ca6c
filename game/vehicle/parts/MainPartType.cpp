/*
 * Registers the preset box asset with the engine's data registry, tying each serialized field name
 * to the private member that holds its value.
 */
#include "game/vehicle/parts/MainPartType.h"

#include "engine/data/Registry.h"

void MainPartType::Register() {
  engine::Kind<MainPartType>("MainPartType")
      .Field("BoxPartType", &MainPartType::_boxPartType)
      .Field("UseRandom", &MainPartType::_useRandom)
      .Field("ChildThings", &MainPartType::_childThings)
      .Field("OverrideDefaultTemplate", &MainPartType::_overrideDefaultTemplate)
      .Field("UseForStar", &MainPartType::_useForStar);
}
