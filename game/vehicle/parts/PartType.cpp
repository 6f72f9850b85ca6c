/*
 * Registers the two private fields of a part type under names without the underscore.
 */
#include "game/vehicle/parts/PartType.h"

#include "engine/data/Registry.h"

void PartType::Register() {
  engine::Kind<PartType>("PartType").Field("PartLevels", &PartType::_partLevels).Field("MinPartCount", &PartType::_minPartCount);
}
