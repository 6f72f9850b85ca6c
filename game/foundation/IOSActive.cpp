/*
 * Switches its object off from within OnEnable, so each activation is undone at once.
 */
#include "game/foundation/IOSActive.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"

void IOSActive::OnEnable() { object().SetActive(false); }

void IOSActive::Register() { engine::Kind<IOSActive>("IOSActive"); }
