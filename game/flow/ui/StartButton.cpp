/*
 * Keeps a button's interactable state equal to Grid::PartPlaced() by listening to the grid's
 * update event from creation to teardown.
 */
#include "game/flow/ui/StartButton.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/vehicle/construction/Grid.h"

void StartButton::OnCreate() {
  _button = object().GetComponent<engine::Button>();
  if (!_button) engine::Log::Warning("StartButton on '" + object().name() + "': no button to enable");
  Grid::OnUpdateState.Add(this, &StartButton::UpdateState);
}

void StartButton::UpdateState() {
  if (engine::Button* b = _button.get()) b->SetInteractable(Grid::PartPlaced());
}

// Must name the same object and method as the Add in OnCreate.
void StartButton::OnTeardown() { Grid::OnUpdateState.Remove(this, &StartButton::UpdateState); }

void StartButton::Register() { engine::Kind<StartButton>("StartButton"); }
