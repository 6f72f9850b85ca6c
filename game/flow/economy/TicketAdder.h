#pragma once
// A designer-bound step that adds tickets (a day's reward of the daily pass).
#include "engine/core/Component.h"

class TicketAdder : public engine::Component {
 public:
  // Designer field
  int amount = 0;

  /// `TicketInApp::AddTickets(amount)`.
  void Add();

  static void Register();
};
