/*
 * Sets an object's active state once, at creation, from the stored highest level.
 */
#include "game/flow/ui/UnlockAfterLevel.h"

#include "engine/core/Application.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"

void UnlockAfterLevel::OnCreate() {
  // A scene opened for editing keeps its objects as saved.
  if (!engine::Application::isPlaying()) return;
  // A missing key reads as 0, so before any level is stored a levelId of 0 shows the target and 1
  // hides it.
  if (engine::Object* o = target.get()) o->SetActive(engine::Preferences::GetInt(GameManager::kMaxLevelKey, 0) >= levelId);
}

void UnlockAfterLevel::Register() {
  engine::Kind<UnlockAfterLevel>("UnlockAfterLevel")
      .Field("levelId", &UnlockAfterLevel::levelId)
      .Field("target", &UnlockAfterLevel::target);
}
