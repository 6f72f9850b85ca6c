/*
 * Passes the designer's amount to the ticket wallet, which clamps the count, stores it and raises
 * the change event.
 */
#include "game/flow/economy/TicketAdder.h"

#include "engine/data/Registry.h"
#include "game/flow/economy/TicketInApp.h"

void TicketAdder::Add() { TicketInApp::AddTickets(amount); }

void TicketAdder::Register() {
  engine::Kind<TicketAdder>("TicketAdder").Field("amount", &TicketAdder::amount).Operation("Add", &TicketAdder::Add);
}
