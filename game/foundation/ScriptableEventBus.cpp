/*
 * Looks up bus assets by name under "Events/" and registers their kind.
 */
#include "game/foundation/ScriptableEventBus.h"

#include <string>

#include "engine/data/Registry.h"

ScriptableEventBus* ScriptableEventBus::Load(std::string_view eventName) {
  return engine::Resources::Load<ScriptableEventBus>("Events/" + std::string(eventName));
}

void ScriptableEventBus::Register() {
  // Bound as "Invoke" but runs InvokeFloat, because a template has no single address to register.
  engine::Kind<ScriptableEventBus>("ScriptableEventBus").Operation("Invoke", &ScriptableEventBus::InvokeFloat);
}
