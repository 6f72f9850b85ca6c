/*
 * Credits the designer's amount through MoneyUI whenever the registered Add operation runs.
 */
#include "game/flow/economy/MoneyAdder.h"

#include "engine/data/Registry.h"
#include "game/flow/economy/MoneyUI.h"

void MoneyAdder::Add() { MoneyUI::AddMoney(amount); }

void MoneyAdder::Register() {
  engine::Kind<MoneyAdder>("MoneyAdder").Field("amount", &MoneyAdder::amount).Operation("Add", &MoneyAdder::Add);
}
