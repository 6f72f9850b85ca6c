/*
 * Shows the player's balance, rewriting the label every late frame instead of waiting for a change
 * event. Creation also loads the balance and, in play, takes the pending money.
 */
#include "game/flow/economy/MoneyUI.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/ui/Text.h"

void MoneyUI::OnCreate() {
  LoadBalance();
  _text = object().GetComponent<engine::Text>();
  if (!_text) engine::Log::Warning("MoneyUI on '" + object().name() + "': no Text on its object; shows nothing");
  // Opened for editing, a scene pays nothing: the level tool never touches the player's wallet.
  if (engine::Application::isPlaying()) TakePendingMoney(object().scene());
}

void MoneyUI::OnLateFrame() {
  if (engine::Text* text = _text.get()) text->SetText(std::to_string(Money()));
}

void MoneyUI::OnTeardown() {
  engine::Scene* scene = object().scene();
  // The shared listeners are dropped only when the whole scene unloads, and a scene already
  // recorded is skipped; removing a single label leaves them in place.
  if (!scene || !scene->unloading() || _eventsClearedFor == scene) return;
  _eventsClearedFor = scene;
  MoneyChange.Clear();
  OnAddMoney.Clear();
  MoneySpend.Clear();
}

void MoneyUI::Register() { engine::Kind<MoneyUI>("MoneyUI"); }
