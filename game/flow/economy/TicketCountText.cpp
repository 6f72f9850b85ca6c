/*
 * Writes the ticket count into the text label on the same object. The label is looked up once at
 * creation, and the text is renewed at every count change while switched on.
 */
#include "game/flow/economy/TicketCountText.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/flow/economy/TicketInApp.h"

void TicketCountText::OnCreate() {
  _text = object().GetComponent<engine::Text>();
  if (!_text)
    engine::Log::Warning("TicketCountText on '" + object().name() + "': no Text on its object; shows nothing");
}

void TicketCountText::OnEnable() {
  TicketInApp::OnTicketCountChanged.Add(this, &TicketCountText::Refresh);
  // Changes made while switched off were not heard, so the label catches up here.
  Refresh();
}

void TicketCountText::OnDisable() { TicketInApp::OnTicketCountChanged.Remove(this, &TicketCountText::Refresh); }

void TicketCountText::Refresh() {
  if (engine::Text* text = _text.get()) text->SetText(std::to_string(TicketInApp::TicketsCount));
}

void TicketCountText::Register() { engine::Kind<TicketCountText>("TicketCountText"); }
