/*
 * Exercises the flow's static state, its events and its single-instance components on a headless
 * runner, with small objects built by hand instead of the shipped scene. The fixture gives each
 * test an in-memory preference store and resets the statics at both ends, because they outlive the
 * objects that set them. Components are filled while their root is detached and come alive when
 * the runner's scene adopts it, so preferences and log captures must be in place before that.
 * Objects passed to Destroy are gone after the next step, which is why a step stands between a
 * teardown and its checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/EndLevelUI.h"
#include "game/flow/FlowKinds.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSettingsWrapper.h"
#include "game/flow/MoneyReward.h"
#include "game/flow/SoundManager.h"
#include "game/levels/Level.h"

using namespace engine;

namespace {

class GameState : public ::testing::Test {
 protected:
  GameState() {
    RegisterFlowKinds();
    GameManager::ResetStatics();
    Preferences::Open(std::make_unique<MemoryPreferenceStore>());
    RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    runner = std::make_unique<HeadlessRunner>(options);
  }
  // The runner goes first, so the preference store is still open and the assets are still loaded
  // while its scene is taken down.
  ~GameState() override {
    runner.reset();
    Preferences::Close();
    Resources::UnloadAll();
    // The assets path is shared by the whole process: a test that pointed it at a temporary folder
    // must not leave it there for the next one.
    Application::SetAssetsPath(GAME_ASSETS_DIR);
    GameManager::ResetStatics();
    // A listener left here would hold a reference to a local of a finished test.
    EndLevelUI::OnNextLevel.Clear();
  }
  // A game scene's manager with `count` switched-off levels.
  GameManager* Manager(int count) {
    // Built detached so that `levels` is complete when the manager wakes. Adopted with an empty
    // list, it would have no level to match the stored index against. The raw pointer owns the
    // tree until Adopt takes it over.
    Object* root = Object::CreateDetached("GameManager").release();
    auto* gm = root->AddComponent<GameManager>();
    for (int i = 0; i < count; ++i) {
      Object* l = Object::Create("Level" + std::to_string(i), root);
      l->SetActive(false);
      gm->levels.emplace_back(l->AddComponent<Level>());
    }
    runner->scene().Adopt(std::unique_ptr<Object>(root));
    return gm;
  }
  // The process id keeps test processes running side by side apart, and `name` separates the cases
  // within one test. Records already loaded stay cached, so a caller that has read settings before
  // must unload them as well.
  void UseAssetsFolder(const std::string& name) {
    tmp = std::filesystem::temp_directory_path() / ("flow-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::create_directories(tmp);
    Application::SetAssetsPath(tmp.string());
  }
  // Needs UseAssetsFolder first, which sets `tmp`. The stream is a temporary, so the file is
  // flushed and closed by the end of the statement, before anything reads it.
  void WriteAsset(const std::string& path, const std::string& text) { std::ofstream(tmp / (path + ".json")) << text; }

  std::unique_ptr<HeadlessRunner> runner;
  std::filesystem::path tmp;
};

// Every flow event with a listener that logs its name (and payload).
struct Listeners {
  std::vector<std::string> heard;
  // The listeners capture `this`, so this object has to stay in place and alive for as long as the
  // events may be raised.
  void SubscribeAll() {
    GameManager::OnLevelLoaded.Add([this] { heard.push_back("OnLevelLoaded"); });
    GameManager::OnLevelLoadedNotClear.Add([this] { heard.push_back("OnLevelLoadedNotClear"); });
    GameManager::OnGameStart.Add([this] { heard.push_back("OnGameStart"); });
    GameManager::OnGameStartNotClear.Add([this] { heard.push_back("OnGameStartNotClear"); });
    GameManager::OnLateGameStart.Add([this] { heard.push_back("OnLateGameStart"); });
    GameManager::OnLevelEnd.Add([this](int stars) { heard.push_back("OnLevelEnd " + std::to_string(stars)); });
    GameManager::OnLevelWin.Add([this] { heard.push_back("OnLevelWin"); });
    GameManager::OnLevelLose.Add([this] { heard.push_back("OnLevelLose"); });
  }
  static void RaiseAll() {
    GameManager::OnLevelLoaded.Raise();
    GameManager::OnLevelLoadedNotClear.Raise();
    GameManager::OnGameStart.Raise();
    GameManager::OnGameStartNotClear.Raise();
    GameManager::OnLateGameStart.Raise();
    GameManager::OnLevelEnd.Raise(3);
    GameManager::OnLevelWin.Raise();
    GameManager::OnLevelLose.Raise();
  }
};

TEST_F(GameState, FlowEventsRaiseWithAndWithoutListeners) {
  Listeners::RaiseAll();  // nobody listens: nothing happens
  Listeners l;
  l.SubscribeAll();
  Listeners::RaiseAll();
  EXPECT_EQ(l.heard, (std::vector<std::string>{"OnLevelLoaded", "OnLevelLoadedNotClear", "OnGameStart",
                                               "OnGameStartNotClear", "OnLateGameStart", "OnLevelEnd 3", "OnLevelWin",
                                               "OnLevelLose"}));
}

TEST_F(GameState, TheManagersTeardownClearsOnlyItsOwnEvents) {
  GameManager* gm = Manager(1);
  Listeners l;
  l.SubscribeAll();
  Object::Destroy(&gm->object());
  // Destroy takes effect during the step. Raised before it, the events would still reach all eight
  // listeners.
  runner->Step();
  Listeners::RaiseAll();
  // Five of the eight events lose their listeners with the manager. The two NotClear events and
  // OnLevelLose keep theirs.
  EXPECT_EQ(l.heard, (std::vector<std::string>{"OnLevelLoadedNotClear", "OnGameStartNotClear", "OnLevelLose"}));
  EXPECT_FALSE(GameManager::Instance);
}

TEST_F(GameState, TheCurrentLevelComesFromTheStoreAndAnIndexOutsideTheListFallsBackToZero) {
  struct Case {
    bool stored;
    int value;
    int expected;
    int lines;
  };
  // With three levels the valid indices are 0 to 2. A stored 3 or -1 gives level 0 and one log
  // line, while a stored 0 or no entry at all gives level 0 silently.
  const Case cases[] = {{false, 0, 0, 0}, {true, 2, 2, 0}, {true, 3, 0, 1}, {true, -1, 0, 1}, {true, 0, 0, 0}};
  for (const Case& c : cases) {
    Preferences::DeleteAll();
    if (c.stored) Preferences::SetInt("CurrentLevel", c.value);
    // Must exist before the manager is made, since the store is read, and a bad index logged,
    // while the scene adopts it.
    LogCapture logs;
    GameManager* gm = Manager(3);
    EXPECT_EQ(GameManager::Instance.get(), gm);
    EXPECT_EQ(GameManager::CurrentLevelID, c.expected) << c.value;
    EXPECT_EQ(GameManager::CurrentLevel.get(), gm->Levels()[static_cast<size_t>(c.expected)].get());
    EXPECT_EQ(gm->LevelCount(), 3);
    EXPECT_EQ(logs.Count("stored \"CurrentLevel\""), c.lines) << c.value << ": " << logs.Joined();
    // Removed at once, without a step, so the next case starts with no earlier manager around.
    Object::DestroyImmediate(&gm->object());
  }
}

TEST_F(GameState, TheStateSurvivesTheManagerAndTheLevelHandleGoesWithItsObject) {
  Preferences::SetInt("CurrentLevel", 1);
  GameManager* gm = Manager(2);
  GameManager::GameStarted = true;
  Object::Destroy(&gm->object());
  runner->Step();
  EXPECT_EQ(GameManager::CurrentLevelID, 1);
  EXPECT_TRUE(GameManager::GameStarted);
  // The levels are children of the manager's object and go with it, so the handle turns empty
  // although the index beside it stays 1.
  EXPECT_FALSE(GameManager::CurrentLevel);
  EXPECT_FALSE(GameManager::GameRestarted());
  EXPECT_FALSE(MoneyReward::UseChit);
}

TEST_F(GameState, GameSettingsLoadOnceFromTheirRecordAndAgainOnlyWhenItIsGone) {
  GameSettingsWrapper& first = GameSettingsWrapper::Instance();
  EXPECT_EQ(first.path(), "GameSettings");
  EXPECT_TRUE(GameSettingsWrapper::GameSettings().useEnergy);
  EXPECT_EQ(&GameSettingsWrapper::Instance(), &first);

  first.gameSettings.useEnergy = false;  // a change to the cached record is what later reads see
  EXPECT_FALSE(GameSettingsWrapper::GameSettings().useEnergy);
  Resources::UnloadAll();
  // The fresh load gives true again: the change above was made to the cached record and not to its
  // file.
  EXPECT_TRUE(GameSettingsWrapper::GameSettings().useEnergy);
}

TEST_F(GameState, MissingOrWrongGameSettingsGiveDefaultsWithOneLine) {
  UseAssetsFolder("missing");
  LogCapture logs;
  // The default is false while the shipped record says true, so false also shows that the shipped
  // file was not read.
  EXPECT_FALSE(GameSettingsWrapper::GameSettings().useEnergy);
  // The second read must add no log line: the defaults are kept after the first failure, and the
  // load is not tried again.
  EXPECT_FALSE(GameSettingsWrapper::GameSettings().useEnergy);
  EXPECT_EQ(logs.lines().size(), 1u) << logs.Joined();
  EXPECT_EQ(logs.Count("GameSettings"), 1);

  // Without this the defaults kept from the missing file would answer, and the new folder would
  // not be read.
  Resources::UnloadAll();
  UseAssetsFolder("wrongkind");
  WriteAsset("GameSettings", R"({"kind": "ScriptableEvent"})");
  logs.Clear();
  EXPECT_FALSE(GameSettingsWrapper::GameSettings().useEnergy);
  EXPECT_FALSE(GameSettingsWrapper::GameSettings().useEnergy);
  EXPECT_EQ(logs.lines().size(), 1u) << logs.Joined();

  Resources::UnloadAll();
  UseAssetsFolder("mistyped");
  // The kind is right and a single field has the wrong type, so the log line has to name that
  // field.
  WriteAsset("GameSettings", R"({"kind": "GameSettingsWrapper", "fields": {"GameSettings": {"useEnergy": "yes"}}})");
  logs.Clear();
  EXPECT_FALSE(GameSettingsWrapper::GameSettings().useEnergy);
  EXPECT_EQ(logs.lines().size(), 1u) << logs.Joined();
  EXPECT_EQ(logs.Count("useEnergy"), 1);
}

TEST_F(GameState, PlayBreakPlaysOneSourceOfThePoolAndNothingWithoutOne) {
  // One second of silence, 1000 samples at 1000 per second, so a started source is still playing
  // when the sources are counted.
  auto clip = AudioClip::FromSamples("break", 1, 1000, std::vector<int16_t>(1000, 0));
  Object* root = Object::CreateDetached("Sounds").release();
  std::vector<AudioSource*> pool;
  for (int i = 0; i < 3; ++i) {
    pool.push_back(Object::Create("break" + std::to_string(i), root)->AddComponent<AudioSource>());
    pool.back()->clip = clip;
  }
  auto* sm = root->AddComponent<SoundManager>();
  sm->MaxImpulse = 10;
  for (auto* s : pool) sm->jointBreakSounds.emplace_back(s);
  // The manager checks its pool and MaxImpulse on adoption. This one has both, so nothing is
  // logged; the bare one further down gets a line for each.
  LogCapture logs;
  runner->scene().Adopt(std::unique_ptr<Object>(root));
  EXPECT_TRUE(logs.lines().empty()) << logs.Joined();
  ASSERT_EQ(SoundManager::Instance.get(), sm);
  SoundManager::Instance->PlayBreak();
  int playing = 0;
  for (auto* s : pool) playing += s->isPlaying();
  EXPECT_EQ(playing, 1);

  Object* bare = Object::CreateDetached("Bare").release();
  auto* empty = bare->AddComponent<SoundManager>();
  runner->scene().Adopt(std::unique_ptr<Object>(bare));
  EXPECT_EQ(logs.Count("no joint-break sounds"), 1);
  EXPECT_EQ(logs.Count("MaxImpulse must be above 0"), 1);
  EXPECT_EQ(SoundManager::Instance.get(), empty);  // the one created last
  // With an empty pool this has to return without picking a source.
  empty->PlayBreak();
  Object::Destroy(bare);
  runner->Step();
  // The first manager is still in the scene, yet Instance does not fall back to it.
  EXPECT_FALSE(SoundManager::Instance);
}

TEST_F(GameState, TheLevelEndScreenDropsNextLevelListenersWhenItGoes) {
  int heard = 0;
  EndLevelUI::OnNextLevel.Add([&] { ++heard; });
  Object* screen = Object::Create("EndLevel");
  screen->AddComponent<EndLevelUI>();
  EndLevelUI::OnNextLevel.Raise();
  Object::Destroy(screen);
  runner->Step();
  EndLevelUI::OnNextLevel.Raise();
  // The raise before the teardown counts and the one after it does not.
  EXPECT_EQ(heard, 1);
}

}  // namespace
