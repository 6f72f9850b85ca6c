/*
 * Looks up event assets by name under "Events/" and registers their kind, with Invoke as an
 * operation that data can bind.
 */
#include "game/foundation/ScriptableEvent.h"

#include <string>

#include "engine/data/Registry.h"

ScriptableEvent* ScriptableEvent::Load(std::string_view eventName) {
  return engine::Resources::Load<ScriptableEvent>("Events/" + std::string(eventName));
}

void ScriptableEvent::Register() {
  engine::Kind<ScriptableEvent>("ScriptableEvent").Operation("Invoke", &ScriptableEvent::Invoke);
}
