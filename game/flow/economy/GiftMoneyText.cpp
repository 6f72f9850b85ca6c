/*
 * Shows a multiple of the opening gift's amount, rewritten at each OnMoneyChanges while enabled.
 */
#include "game/flow/economy/GiftMoneyText.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/flow/economy/Gift.h"

void GiftMoneyText::OnEnable() {
  if (!_text) _text = object().GetComponent<engine::Text>();
  Gift::OnMoneyChanges.Add(this, &GiftMoneyText::Refresh);
  // Picks up an amount that was set before this label was enabled, for which the event has already
  // passed.
  Refresh();
}

void GiftMoneyText::OnDisable() { Gift::OnMoneyChanges.Remove(this, &GiftMoneyText::Refresh); }

void GiftMoneyText::Refresh() {
  if (engine::Text* t = _text.get()) t->text = engine::Format(format, rewardX * Gift::MoneyAdded);
}

void GiftMoneyText::Register() {
  engine::Kind<GiftMoneyText>("GiftMoneyText").Field("format", &GiftMoneyText::format).Field("rewardX", &GiftMoneyText::rewardX);
}
