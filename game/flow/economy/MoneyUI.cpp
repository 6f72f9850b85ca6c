#include "game/flow/economy/MoneyUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/ui/Text.h"

void MoneyUI::AddPromisedMoney(int amount) {
  if (amount < 0) {
    engine::Preferences::SetInt(kAddedMoneyKey, 0);
    return;
  }
  Credit(amount);
  engine::Preferences::SetInt(kAddedMoneyKey, 0);
  OnAddMoney.Raise(amount);
  MoneyChange.Raise(_money);
}

void MoneyUI::PromiseMoney(int amount, const engine::Scene* scene) {
  TakePendingMoney(scene);
  engine::Preferences::SetInt(kAddedMoneyKey, std::max(amount, 0));
}

void MoneyUI::TakePendingMoney(const engine::Scene* scene) {
  if (_pendingTakenIn == scene) return;
  _pendingTakenIn = const_cast<engine::Scene*>(scene);
  const int pending = engine::Preferences::GetInt(kAddedMoneyKey, 0);
  if (pending < 0)
    engine::Log::Warning("MoneyUI: stored \"" + std::string(kAddedMoneyKey) + "\" is " + std::to_string(pending) +
                         "; nothing credited, cleared");
  AddPromisedMoney(pending);
}

void MoneyUI::OnCreate() {
  LoadBalance();
  _text = object().GetComponent<engine::Text>();
  if (!_text) engine::Log::Warning("MoneyUI on '" + object().name() + "': no Text on its object; shows nothing");
  TakePendingMoney(object().scene());
}

void MoneyUI::OnLateFrame() {
  if (engine::Text* text = _text.get()) text->SetText(std::to_string(Money()));
}

void MoneyUI::OnTeardown() {
  engine::Scene* scene = object().scene();
  if (!scene || !scene->unloading() || _eventsClearedFor == scene) return;
  _eventsClearedFor = scene;
  MoneyChange.Clear();
  OnAddMoney.Clear();
  MoneySpend.Clear();
}

void MoneyUI::Register() { engine::Kind<MoneyUI>("MoneyUI"); }
