/*
 * Writes the engine's version constant under a fixed title on the object's own text when enabled;
 * without a text it does nothing.
 */
#include "game/services/publisher/EngineVersionComponent.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/ui/Text.h"

void EngineVersionComponent::OnEnable() {
  if (auto* text = object().GetComponent<engine::Text>())
    text->SetText(std::string("Engine\n") + engine::Application::kEngineVersion);
}

void EngineVersionComponent::Register() { engine::Kind<EngineVersionComponent>("EngineVersionComponent"); }
