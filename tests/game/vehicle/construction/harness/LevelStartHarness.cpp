/*
 * Opening the build screen only loads its scene; the first frame after that runs the component,
 * which seeds a construction if asked, switches the level on and raises the load events. The kinds
 * must therefore be registered before the scene is opened, and the preferences must be open before
 * that frame, since seeding reads and writes them.
 */
#include "LevelStartHarness.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Asset.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/Preferences.h"
#include "game/GameKinds.h"
#include "game/flow/GameManager.h"
#include "game/foundation/SaveHelper.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeCell.h"

namespace {
// A stored part takes two entries: its kind under the key itself and its level under the key
// prefixed with "Level".
void Store(const std::string& key, const std::string& kind, int level) {
  engine::Preferences::SetString(key, kind);
  engine::Preferences::SetInt("Level" + key, level);
}
}  // namespace

void LevelStartHarness::OnStart() {
  if (_started) return;
  _started = true;
  if (seedDemo && !engine::Preferences::HasKey("GridC") && !engine::Preferences::HasKey(MergeCell::Key(0))) {
    Store(MergeCell::Key(0), "parts/types/Wheel", 0);
    Store(MergeCell::Key(1), "parts/types/Propeller", 1);
    Store(MergeCell::Key(2), "parts/types/Wheel", 0);
    // Two parts left on the grid: a fresh start moves them into the merge zone.
    Store(Grid::CellKey({1, 1}), "parts/types/Frame", 2);
    Store(Grid::CellKey({-1, 1}), "parts/types/Rocket", 0);
    // This list must name the same cells as the two grid entries above; once stored, it also keeps
    // a later start from seeding again.
    SaveHelper::Save(std::vector<engine::Vec2i>{{1, 1}, {-1, 1}}, "GridC");
  }
  if (!level) {
    engine::Log::Error("LevelStartHarness: no level to start");
    return;
  }
  // Set before anything is activated or raised, so code woken by either already finds the current
  // level.
  GameManager::CurrentLevelID = levelId;
  GameManager::CurrentLevel = level;
  level->object().SetActive(true);
  if (buildScreen) buildScreen->SetActive(true);
  // A restart loads the grid directly and leaves OnLevelLoaded unraised; the NotClear event
  // follows in both cases.
  if (restarted) Grid::Load(true);
  else GameManager::OnLevelLoaded.Raise();
  GameManager::OnLevelLoadedNotClear.Raise();
}

void LevelStartHarness::Register() {
  engine::Kind<LevelStartHarness>("LevelStartHarness")
      .Field("level", &LevelStartHarness::level)
      .Field("levelId", &LevelStartHarness::levelId)
      .Field("buildScreen", &LevelStartHarness::buildScreen)
      .Field("seedDemo", &LevelStartHarness::seedDemo)
      .Field("restarted", &LevelStartHarness::restarted);
}

void RegisterHarnessKinds() {
  RegisterGameKinds();
  LevelStartHarness::Register();
}

const char* BuildScreenCopyFile() { return BUILD_SCREEN_COPY; }

engine::Scene* OpenBuildScreen() {
  engine::Json doc;
  std::string error;
  if (!engine::Resources::ReadJsonFile(BuildScreenCopyFile(), doc, error)) {
    engine::Log::Error(std::string(BuildScreenCopyFile()) + ": " + error);
    return nullptr;
  }
  return engine::SceneLoader::LoadSceneDataNow(doc, BuildScreenCopyFile());
}
