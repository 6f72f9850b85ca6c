#include "game/flow/GameManager.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/EndLevelUI.h"
#include "game/flow/GameSettingsWrapper.h"
#include "game/flow/economy/EnergyController.h"
#include "game/flow/economy/OutOfEnergy.h"
#include "game/levels/Level.h"
#include "game/levels/objects/FinishTrigger.h"
#include "game/levels/track/SplineProgress.h"
#include "game/services/publisher/Kestrova.h"
#include "game/vehicle/parts/Car.h"
#include "game/vehicle/parts/Part.h"

using engine::Preferences;

std::string GameManager::LevelFinishKey(int level) { return engine::Format(kLevelFinishKeyFormat, level); }

uint32_t GameManager::ClockSeed() {
  // Each part from its own reading, as the clock is read three times.
  int seconds = engine::Clock::Current().Now().second();
  int day = engine::Clock::Current().Now().day();
  int milliseconds = engine::Clock::Current().Now().millisecond();
  return static_cast<uint32_t>(seconds ^ day ^ milliseconds);
}

void GameManager::OnCreate() {
  Instance = this;
  // A scene opened for editing (the level tool) keeps its level, map and build screen as saved.
  if (!engine::Application::isPlaying()) return;
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  int stored = Preferences::GetInt(kCurrentLevelKey, 0);
  // A stored index outside the list (an update with fewer levels, an edited store) is never used
  // as an index: level 0, as after the last level.
  if (stored < 0 || stored >= LevelCount()) {
    if (stored != 0 || LevelCount() == 0)
      engine::Log::Warning("GameManager: stored \"CurrentLevel\" " + std::to_string(stored) + " is outside the " +
                           std::to_string(LevelCount()) + " levels; using level 0");
    stored = 0;
  }
  CurrentLevelID = stored;
  // Every screen reads the levels passed; one that no play can store (below none, past the
  // list) is put back in range here, once, for all of them.
  if (const int passed = Preferences::GetInt(kMaxLevelKey, 0); passed < 0 || passed > LevelCount()) {
    const int fixed = passed < 0 ? 0 : LevelCount();
    engine::Log::Warning("GameManager: stored \"MaxLevel\" " + std::to_string(passed) + " is outside 0 to " +
                         std::to_string(LevelCount()) + "; using " + std::to_string(fixed));
    Preferences::SetInt(kMaxLevelKey, fixed);
  }
  CurrentLevel = LevelCount() > 0 ? levels[static_cast<size_t>(stored)] : engine::Ref<Level>();
  Part::ClearPartCount();
  if (!UseMap || (CurrentLevelID == 0 && Preferences::GetInt(kMaxLevelKey, 0) == 0) || _faded) LevelStart(CurrentLevelID);
  FinishTrigger::OnPlayerEndLevel.Add(this, &GameManager::LevelEnd);
  SplineProgress::OnPlayerOverLevel.Add(this, &GameManager::UI_Restart);
  EndLevelUI::OnNextLevel.Add(this, &GameManager::NextLevel);
}

void GameManager::OnStart() {
  if (_faded) {
    if (ScriptableEvent* e = onTransition.get()) e->Invoke();
  }
  transform().SetPosition(startVector);
}

void GameManager::OnTeardown() {
  OnGameStart.Clear();
  OnLateGameStart.Clear();
  OnLevelLoaded.Clear();
  OnLevelEnd.Clear();
  OnLevelWin.Clear();
  FinishTrigger::OnPlayerEndLevel.Remove(this, &GameManager::LevelEnd);
  SplineProgress::OnPlayerOverLevel.Remove(this, &GameManager::UI_Restart);
  EndLevelUI::OnNextLevel.Remove(this, &GameManager::NextLevel);
}

void GameManager::LevelStart(int levelId) {
  if (levelId < 0 || levelId >= LevelCount() || !levels[static_cast<size_t>(levelId)]) {
    engine::Log::Error("GameManager: no level " + std::to_string(levelId) + " among the " +
                       std::to_string(LevelCount()) + " levels; nothing started");
    return;
  }
  _buildAttempts += 1;
  if (engine::Object* o = gameStuff.get()) o->SetActive(true);
  if (engine::Object* o = map.get()) o->SetActive(false);
  Preferences::SetInt(kCurrentLevelKey, levelId);
  CurrentLevelID = levelId;
  CurrentLevel = levels[static_cast<size_t>(levelId)];
  CurrentLevel->object().SetActive(true);
  ReportMissingParts(*CurrentLevel);
  Kestrova::NotifyStartBuildCar(levelId + 1, _buildAttempts);
  OnLevelLoaded.Raise();
  OnLevelLoadedNotClear.Raise();
}

void GameManager::ReportMissingParts(const Level& level) {
  const engine::Object& o = level.object();
  const std::string about = "GameManager: level '" + o.name() + "' ";
  if (!level.Blueprint) engine::Log::Warning(about + "has no \"Blueprint\": no preset boxes or driver to build on");
  if (!o.GetComponentInChildren<FinishTrigger>(true))
    engine::Log::Warning(about + "has no finish line (\"FinishTrigger\"): the run cannot be won");
  if (!o.GetComponentInChildren<SplineProgress>(true))
    engine::Log::Warning(about + "has no track (\"SplineProgress\"): the run shows no progress");
}

void GameManager::UI_Start() {
  // A second press during the run would spend energy again and make the joints twice.
  if (GameStarted) return;
  engine::Random::InitState(ClockSeed());
  if (GameSettingsWrapper::GameSettings().useEnergy && EnergyController::Energy() == 0) {
    OutOfEnergy::Show();
    return;
  }
  Kestrova::NotifyEndBuildCar(CurrentLevelID + 1, _buildAttempts, "level");
  Kestrova::NotifyLevelStart(CurrentLevelID + 1);
  transform().SetPosition(engine::Vec3(0));
  EnergyController::RemoveEnergy();
  OnGameStart.Raise();
  OnGameStartNotClear.Raise();
  GameStarted = true;
  OnLateGameStart.Raise();
}

void GameManager::LevelEnd(int stars) {
  // The finish counts only during a run: a vehicle that rolls in after a restart began (or
  // after the run was won) must not record a win and move the level on.
  if (!GameStarted) return;
  const int id = CurrentLevelID;
  const std::string finishKey = LevelFinishKey(id);
  if (Preferences::GetInt(finishKey, 0) < stars) Preferences::SetInt(finishKey, stars);
  if (Preferences::GetInt(kMaxLevelKey, 0) < id + 1) {
    Preferences::SetInt(kMaxLevelKey, id + 1);
    GrantLevelEnergy();
  }
  GameStarted = false;
  if (id + 1 < LevelCount()) {
    Preferences::SetInt(kCurrentLevelKey, id + 1);
  } else {
    Preferences::SetInt(kCurrentLevelKey, 0);
    Preferences::SetInt(kMaxLevelKey, LevelCount() - 1);
  }
  if (Level* level = CurrentLevel.get()) engine::Object::Destroy(&level->object());
  if (Car* car = Car::Instance()) engine::Object::Destroy(&car->object());
  OnLevelEnd.Raise(stars);
}

void GameManager::NextLevel() { Restart(true); }

void GameManager::Restart(bool win) {
  if (_reloading) return;
  if (_faded && !_waitFade) {
    _faded = false;
    return;
  }
  if (win) {
    OnLevelWin.Raise();
    _buildAttempts = 0;
  } else {
    OnLevelLose.Raise();
  }
  Kestrova::NotifyLevelCompleted(CurrentLevelID + 1, win);
  GameStarted = false;
  ReloadScene();
}

void GameManager::UI_Restart() {
  // Once per scene: the fall, the idle countdown and the restart button may all ask.
  if (_waitFade || _reloading) return;
  GameStarted = false;
  if (ScriptableEvent* e = onLevelRestart.get()) e->Invoke();
  _waitFade = true;
  _faded = true;
}

void GameManager::UI_ToMap() {
  if (_reloading) return;
  _faded = false;
  GameStarted = false;
  Kestrova::NotifyEndBuildCar(CurrentLevelID + 1, _buildAttempts, "map");
  _buildAttempts = 0;
  ReloadScene();
}

void GameManager::RemovedSave() { _faded = false; }

void GameManager::DebugNextLevel(int level) {
  if (_reloading) return;
  const std::string finishKey = LevelFinishKey(level);
  if (Preferences::GetInt(finishKey, 0) <= 2) Preferences::SetInt(finishKey, 3);
  if (Preferences::GetInt(kMaxLevelKey, 0) < level + 1) {
    Preferences::SetInt(kMaxLevelKey, level + 1);
    GrantLevelEnergy();
  }
  ReloadScene();
}

void GameManager::DebugRemoveLevel(int level) {
  if (_reloading) return;
  Preferences::SetInt(LevelFinishKey(level), 0);
  Preferences::SetInt(kMaxLevelKey, level);
  ReloadScene();
}

// The store's copy of the designer values: the record's bonus while energy is in use, 0 (which
// changes nothing) while it is not.
void GameManager::GrantLevelEnergy() { EnergyController::AddEnergy(EnergyController::Settings().AddEnergyPerLevel); }

// A second request in the same scene life (two win paths, a restart during the reload's frame)
// would reload twice and report the result twice.
void GameManager::ReloadScene() {
  _reloading = true;
  engine::SceneLoader::ReloadActiveScene();
}

void GameManager::Register() {
  engine::Kind<GameManager>("GameManager")
      .Field("UseMap", &GameManager::UseMap)
      .Field("levels", &GameManager::levels)
      .Field("onLevelRestart", &GameManager::onLevelRestart)
      .Field("onTransition", &GameManager::onTransition)
      .Field("gameStuff", &GameManager::gameStuff)
      .Field("map", &GameManager::map)
      .Field("startVector", &GameManager::startVector)
      .Operation("LevelStart", &GameManager::LevelStart)
      .Operation("UI_Start", &GameManager::UI_Start)
      .Operation("LevelEnd", &GameManager::LevelEnd)
      .Operation("NextLevel", &GameManager::NextLevel)
      .Operation("Restart", &GameManager::Restart)
      .Operation("UI_Restart", &GameManager::UI_Restart)
      .Operation("UI_ToMap", &GameManager::UI_ToMap)
      .Operation("DebugNextLevel", &GameManager::DebugNextLevel)
      .Operation("DebugRemoveLevel", &GameManager::DebugRemoveLevel);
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
