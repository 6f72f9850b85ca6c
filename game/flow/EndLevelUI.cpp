#include "game/flow/EndLevelUI.h"

#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"

void EndLevelUI::NextLevel() {
  engine::Preferences::SetInt(kAddedMoneyKey, 0);
  OnNextLevel.Raise();
}

void EndLevelUI::Register() { engine::Kind<EndLevelUI>("EndLevelUI").Operation("NextLevel", &EndLevelUI::NextLevel); }
