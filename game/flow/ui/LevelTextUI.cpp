/*
 * Finds the text label on its own object at creation and fills it in once at start.
 */
#include "game/flow/ui/LevelTextUI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/flow/GameManager.h"

void LevelTextUI::OnCreate() {
  _text = object().GetComponent<engine::Text>();
  if (!_text) engine::Log::Warning("LevelTextUI on '" + object().name() + "': no text label");
}

void LevelTextUI::OnStart() {
  // Level ids count from 0, so id 0 is shown as 1.
  if (engine::Text* t = _text.get()) t->SetText(engine::Format(format, GameManager::CurrentLevelID + 1));
}

void LevelTextUI::Register() { engine::Kind<LevelTextUI>("LevelTextUI").Field("format", &LevelTextUI::format); }
