#pragma once
// A designer-bound reward step that credits money (a day's reward of the daily pass).
#include "engine/core/Component.h"

class MoneyAdder : public engine::Component {
 public:
  // Designer field
  int amount = 0;

  /// `MoneyUI::AddMoney(amount)`.
  void Add();

  static void Register();
};
