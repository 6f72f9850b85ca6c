/*
 * With "MaxLevel" at 4, a press stores three stars for level 4, raises "MaxLevel" to 5 and reloads
 * the scene.
 */
#include "game/flow/NextLevelBut.h"

#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"

void NextLevelBut::UI_NextLevel() {
  if (GameManager* manager = GameManager::Instance.get())
    manager->DebugNextLevel(engine::Preferences::GetInt(GameManager::kMaxLevelKey, 0));
}

void NextLevelBut::Register() {
  engine::Kind<NextLevelBut>("NextLevelBut").Operation("UI_NextLevel", &NextLevelBut::UI_NextLevel);
}
