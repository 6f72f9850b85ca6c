#pragma once
// Keeps its own object shown exactly while tickets are left. It listens from creation to
// teardown, not only while switched on, because hiding its object switches it off and it must
// still hear the next change.
#include "engine/core/Component.h"

class TicketHider : public engine::Component {
 public:
  void OnCreate() override;
  void OnTeardown() override;

  /// Its object is active exactly when the count is not 0.
  void Refresh();

  static void Register();
};
