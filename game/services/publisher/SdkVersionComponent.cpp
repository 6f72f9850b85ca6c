/*
 * Writes the SDK name and version into the Text on its own object each time it is enabled; without
 * a Text it does nothing.
 */
#include "game/services/publisher/SdkVersionComponent.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/ui/Text.h"
#include "game/services/publisher/Kestrova.h"

void SdkVersionComponent::OnEnable() {
  if (auto* text = object().GetComponent<engine::Text>())
    text->SetText(std::string("Kestrova SDK\n") + Kestrova::kVersion);
}

void SdkVersionComponent::Register() { engine::Kind<SdkVersionComponent>("SdkVersionComponent"); }
