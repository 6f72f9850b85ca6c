/*
 * Ties its object's active state to the ticket count through one listener.
 */
#include "game/flow/economy/TicketHider.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/flow/economy/TicketInApp.h"

void TicketHider::OnCreate() {
  TicketInApp::OnTicketCountChanged.Add(this, &TicketHider::Refresh);
  // The event tells only of later changes, so the first state is set here.
  Refresh();
}

void TicketHider::OnTeardown() { TicketInApp::OnTicketCountChanged.Remove(this, &TicketHider::Refresh); }

void TicketHider::Refresh() { object().SetActive(TicketInApp::TicketsCount != 0); }

void TicketHider::Register() { engine::Kind<TicketHider>("TicketHider"); }
