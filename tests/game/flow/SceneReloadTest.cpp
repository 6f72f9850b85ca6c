#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/FlowKinds.h"
#include "game/flow/GameManager.h"

using namespace engine;

namespace {

// A scene component that subscribes to two flow events when it is created, as the parts and
// the record marker do, and counts what it hears.
struct Listener : Component {
  static inline int startsHeard = 0;
  static inline int notClearHeard = 0;
  void OnCreate() override {
    GameManager::OnGameStart.Add(this, &Listener::OnStart);
    GameManager::OnGameStartNotClear.Add(this, &Listener::OnNotClear);
  }
  void OnStart() { ++startsHeard; }
  void OnNotClear() { ++notClearHeard; }
};

TEST(GameSceneReload, TheOldManagersTeardownClearsBeforeTheNewSceneSubscribes) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("flow-reload-" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/Game"]})";
  std::ofstream(dir / "scenes" / "Game.json") << R"({"kind": "Scene", "format": 1, "name": "Game", "objects": [
      { "id": 1, "name": "GameManager", "components": [ { "kind": "GameManager", "id": 2,
          "fields": { "UseMap": true, "levels": [ { "ref": 4 } ] } } ],
        "children": [ { "id": 3, "name": "Level0", "active": false, "components": [ { "kind": "Level", "id": 4 } ] } ] },
      { "id": 5, "name": "Part", "components": [ { "kind": "Listener", "id": 6 } ] } ] })";

  RegisterFlowKinds();
  Kind<Listener>("Listener");
  GameManager::ResetStatics();
  Preferences::Open(std::make_unique<MemoryPreferenceStore>());
  {
    RuntimeOptions options;
    options.assetsPath = dir.string();
    options.modules.push_back(SceneLoader::Module());
    HeadlessRunner runner(options);
    SceneLoader::ReloadBuildList();
    ASSERT_NE(SceneLoader::LoadSceneNow(0), nullptr);
    Ref<GameManager> firstRef = GameManager::Instance;
    GameManager* first = firstRef.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->UseMap);
    ASSERT_EQ(first->LevelCount(), 1);
    EXPECT_EQ(GameManager::CurrentLevel.get(), first->Levels()[0].get());
    GameManager::CurrentLevelID = 0;
    GameManager::GameStarted = true;

    SceneLoader::ReloadActiveScene();
    runner.Step();
    GameManager* second = GameManager::Instance.get();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(firstRef);  // the old manager is gone (its memory may hold the new one)
    EXPECT_TRUE(GameManager::GameStarted);  // statics survive the reload

    Listener::startsHeard = Listener::notClearHeard = 0;
    GameManager::OnGameStart.Raise();
    GameManager::OnGameStartNotClear.Raise();
    // The cleared event holds only the new scene's listener; the other one keeps both, and the
    // old listener is skipped because its owner is gone.
    EXPECT_EQ(Listener::startsHeard, 1);
    EXPECT_EQ(Listener::notClearHeard, 1);
    EXPECT_EQ(GameManager::OnGameStart.Count(), 1u);
  }
  Preferences::Close();
  Resources::UnloadAll();
  GameManager::ResetStatics();
  SceneLoader::Reset();
  Application::SetAssetsPath(GAME_ASSETS_DIR);
  fs::remove_all(dir);
}

}  // namespace
