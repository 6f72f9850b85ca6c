/*
 * Rewrites the label each time the component is enabled; an object without a Text is left as it
 * is.
 */
#include "game/services/publisher/AppVersionComponent.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/ui/Text.h"

void AppVersionComponent::OnEnable() {
  if (auto* text = object().GetComponent<engine::Text>()) text->SetText("Version\n" + engine::Application::version());
}

void AppVersionComponent::Register() { engine::Kind<AppVersionComponent>("AppVersionComponent"); }
