/*
 * Looks up its own button in the tab list of the ButtonsComponent above it and passes that index
 * to OnClick. Without a button or a tab list nothing is selected.
 */
#include "game/services/publisher/SelectButton.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/ui/Button.h"
#include "game/services/publisher/ButtonsComponent.h"

void SelectButton::OnStart() {
  auto* button = object().GetComponent<engine::Button>();
  auto* tabs = object().GetComponentInParent<ButtonsComponent>();
  if (!button || !tabs) return;
  for (size_t i = 0; i < tabs->_buttons.size(); ++i)
    if (tabs->_buttons[i].get() == button) tabs->OnClick(static_cast<int>(i));
}

void SelectButton::Register() { engine::Kind<SelectButton>("SelectButton"); }
