/*
 * Hands the fixed `kAmount` to the wallet when the operation registered by name is invoked.
 */
#include "game/flow/AddMoneyButton.h"

#include "engine/data/Registry.h"
#include "game/flow/economy/MoneyUI.h"

void AddMoneyButton::UI_AddMoney() { MoneyUI::AddMoney(kAmount); }

void AddMoneyButton::Register() {
  engine::Kind<AddMoneyButton>("AddMoneyButton").Operation("UI_AddMoney", &AddMoneyButton::UI_AddMoney);
}
