#include "game/levels/objects/LevelFailedHandler.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"

void LevelFailedHandler::OnEnable() {
  // A level opened in the level tool keeps its hints (it would be saved switched off).
  if (!engine::Application::isPlaying()) return;
  int losses = engine::Preferences::GetInt(engine::Format(kLoseKeyFormat, GameManager::CurrentLevelID), 0);
  if (losses < loseCount) object().SetActive(false);
}

void LevelFailedHandler::Register() {
  engine::Kind<LevelFailedHandler>("LevelFailedHandler").Field("loseCount", &LevelFailedHandler::loseCount);
}
