/*
 * Rewrites its label every frame from the static numbers of `EndLevelUI`, so it needs no reference
 * to the screen and follows the count as it grows.
 */
#include "game/flow/EarnedMoneyUI.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/flow/EndLevelUI.h"

void EarnedMoneyUI::OnCreate() {
  _text = object().GetComponent<engine::Text>();
  if (!_text) engine::Log::Warning("EarnedMoneyUI on '" + object().name() + "': no Text on its object; shows nothing");
}

std::string EarnedMoneyUI::CurrentText() const {
  // With `multipler` 1, a count of 66.67 shows as 67. With 3 and an `AddedMoney` of 50, the line
  // below formats 150.
  if (multipler == 1) return engine::Format(format, engine::math::RoundToInt(EndLevelUI::MoneyAnim));
  return engine::Format(format, multipler * static_cast<float>(EndLevelUI::AddedMoney));
}

void EarnedMoneyUI::OnFrame() {
  if (engine::Text* text = _text.get()) text->SetText(CurrentText());
}

void EarnedMoneyUI::Register() {
  engine::Kind<EarnedMoneyUI>("EarnedMoneyUI")
      .Field("format", &EarnedMoneyUI::format)
      .Field("multipler", &EarnedMoneyUI::multipler);
}
