#include "game/flow/GameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/levels/Level.h"

void GameManager::OnCreate() {
  Instance = this;
  int stored = engine::Preferences::GetInt(kCurrentLevelKey, 0);
  // A stored index outside the list (an update with fewer levels, an edited store) is never used
  // as an index: level 0, as after the last level.
  if (stored < 0 || stored >= LevelCount()) {
    if (stored != 0 || LevelCount() == 0)
      engine::Log::Warning("GameManager: stored \"CurrentLevel\" " + std::to_string(stored) + " is outside the " +
                           std::to_string(LevelCount()) + " levels; using level 0");
    stored = 0;
  }
  CurrentLevelID = stored;
  CurrentLevel = LevelCount() > 0 ? levels[static_cast<size_t>(stored)] : engine::Ref<Level>();
}

void GameManager::OnTeardown() {
  OnLevelLoaded.Clear();
  OnGameStart.Clear();
  OnLateGameStart.Clear();
  OnLevelEnd.Clear();
  OnLevelWin.Clear();
}

void GameManager::Register() {
  engine::Kind<GameManager>("GameManager").Field("UseMap", &GameManager::UseMap).Field("levels", &GameManager::levels);
}

void GameManager::ResetStatics() {
  Instance.Reset();
  CurrentLevelID = 0;
  CurrentLevel.Reset();
  GameStarted = false;
  _faded = false;
  _buildAttempts = 0;
  OnLevelLoaded.Clear();
  OnLevelLoadedNotClear.Clear();
  OnGameStart.Clear();
  OnGameStartNotClear.Clear();
  OnLateGameStart.Clear();
  OnLevelEnd.Clear();
  OnLevelWin.Clear();
  OnLevelLose.Clear();
}
