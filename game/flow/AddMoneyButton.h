#pragma once
// A debug button: credits 1000 coins.
#include "engine/core/Component.h"

class AddMoneyButton : public engine::Component {
 public:
  static constexpr int kAmount = 1000;

  /// `MoneyUI::AddMoney(1000)`.
  void UI_AddMoney();

  static void Register();
};
