/*
 * Registers the component under its kind name, without designer fields.
 */
#include "game/levels/objects/BallTarget.h"

#include "engine/data/Registry.h"

void BallTarget::Register() { engine::Kind<BallTarget>("BallTarget"); }
