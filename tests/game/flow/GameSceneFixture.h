#pragma once
// The shipped game as the player meets it, headless: every kind and start-up hook of the game,
// the engine's modules (physics, input, pointer pick, interface, scene loader, the null
// renderer), an in-memory preferences store that a "next start" can reopen, and the publisher's
// stand-ins. Scenes are the real ones: the loading scene (build index 0) and the game scene
// (build index 1), played through a scripted pointer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/PointerPicking.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/GameKinds.h"
#include "game/GameStartup.h"
#include "game/flow/EndLevelUI.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/economy/EnergyController.h"
#include "game/services/publisher/Kestrova.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/parts/PartType.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/construction/MergeCell.h"

// What the flow did, in order: the flow manager's events and the publisher's notifications
// ("notify start_build_car [level_number, 1] [count_attempts, 1]"), with the energy spent.
class FlowTimeline {
 public:
  /// Listens to every flow event and to the energy, from now on.
  void Listen() {
    seen_ = logs_.lines().size();
    entries_.clear();
    ListenToCleared();
    GameManager::OnLevelLoadedNotClear.Add(Noting("OnLevelLoadedNotClear"));
    GameManager::OnGameStartNotClear.Add(Noting("OnGameStartNotClear"));
    GameManager::OnLevelLose.Add(Noting("OnLevelLose"));
    EnergyController::OnEnergyChanged.Add([this] { Note("energy " + std::to_string(EnergyController::Energy())); });
  }
  /// The five events a manager's teardown clears: listened to again after each reload.
  void ListenToCleared() {
    GameManager::OnLevelLoaded.Add(Noting("OnLevelLoaded"));
    GameManager::OnGameStart.Add(Noting("OnGameStart"));
    GameManager::OnLateGameStart.Add(Noting("OnLateGameStart"));
    GameManager::OnLevelEnd.Add([this](int stars) { Note("OnLevelEnd " + std::to_string(stars)); });
    GameManager::OnLevelWin.Add(Noting("OnLevelWin"));
  }
  void Note(const std::string& entry) {
    Flush();
    entries_.push_back(entry);
  }
  /// Everything noted since the last call.
  std::vector<std::string> Take() {
    Flush();
    return std::exchange(entries_, {});
  }

 private:
  std::function<void()> Noting(const char* name) {
    return [this, name] { Note(std::string(name) + (GameManager::GameStarted ? " (started)" : "")); };
  }
  void Flush() {
    static const std::string kSent = "Send Event to Metrics: ";
    for (; seen_ < logs_.lines().size(); ++seen_) {
      const std::string& line = logs_.lines()[seen_].second;
      auto at = line.find(kSent);
      if (at == std::string::npos) continue;
      std::string event = line.substr(at + kSent.size());
      if (!IsFlowEvent(event)) continue;
      if (auto w = event.find(" with parameters: "); w != std::string::npos) event.replace(w, 18, " ");
      entries_.push_back("notify " + event);
    }
  }
  // The flow's own notifications (the services report more: advertisement requests, ...).
  static bool IsFlowEvent(const std::string& event) {
    for (const char* e : {"start_build_car", "end_build_car", "game_start_level", "game_complete_level", "game_fail_level"})
      if (event.rfind(std::string(e) + " ", 0) == 0 || event == e) return true;
    return false;
  }
  engine::LogCapture logs_;
  size_t seen_ = 0;
  std::vector<std::string> entries_;
};

class GameSceneFixture : public ::testing::Test {
 protected:
  using Vec2 = engine::Vec2;
  using Vec3 = engine::Vec3;

  GameSceneFixture() { store = std::make_shared<engine::MemoryPreferenceStore::Data>(); }

  void SetUp() override { Start(); }
  /// The null renderer; the screenshot tests draw into a window instead.
  virtual engine::EngineModule Renderer() { return engine::RenderModule(); }
  void TearDown() override { Stop(); }

  /// Starts the game's runtime as the game does (a new process: fresh statics), with the
  /// stored preferences of `store`. `beforeStart` runs after the hooks are registered and the
  /// store is open, before the runtime starts (a test adds its own hooks there).
  void Start(const std::function<void()>& beforeStart = {}) {
    ResetGameStatics();
    engine::Resources::UnloadAll();
    engine::SceneLoader::Reset();
    RegisterGameKinds();
    RegisterGameStartupHooks();
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>(store));
    if (beforeStart) beforeStart();
    engine::RuntimeOptions options;
    options.assetsPath = assetsPath;
    options.modules.push_back(engine::PhysicsModule());
    options.modules.push_back(engine::Input::Module());
    options.modules.push_back(engine::SceneLoader::Module());
    options.modules.push_back(Renderer());
    options.modules.push_back(engine::PointerPicking::Module());
    options.modules.push_back(engine::Ui::Module());
    for (const engine::EngineModule& m : extraModules) options.modules.push_back(m);
    runner = std::make_unique<engine::HeadlessRunner>(options);
    engine::SceneLoader::ReloadBuildList();
    engine::Graphics::SetScreenSize(1280, 720);
    pointer = std::make_unique<engine::PointerScript>(*runner);
  }

  /// Ends the process: every scene torn down, the store closed (its data kept in `store`).
  void Stop() {
    pointer.reset();
    runner.reset();
    engine::Preferences::Close();
    engine::Resources::UnloadAll();
    engine::SceneLoader::Reset();
    ResetGameStatics();
  }

  /// A first start that is not the first: consent was given in an earlier run.
  void GiveConsent() { engine::Preferences::SetInt(Kestrova::kGdprKey, 1); }

  /// The loading scene, as the game opens it.
  engine::Scene* OpenLoading() { return engine::SceneLoader::LoadSceneNow(0); }
  /// The game scene at once (as the loading screen would open it).
  engine::Scene* OpenGame() { return engine::SceneLoader::LoadSceneNow(1); }
  /// From the loading scene into the game scene: with consent stored it opens within a few
  /// frames. False when it did not.
  bool LoadIntoGame(int maxFrames = 30) {
    if (!OpenLoading()) return false;
    // The game scene is read on a worker thread: frames spent waiting for the read (at most
    // ten seconds of a busy machine) do not count.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < maxFrames && !InGame();) {
      Step();
      if (StillReading() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      else
        ++i;
    }
    return InGame();
  }
  static bool StillReading() {
    auto* screen = engine::Object::FindComponent<LoadingScreen>();
    return screen && screen->Operation() && screen->Operation()->progress() < 0.9f;
  }
  /// The game scene opened from the loading scene, with consent given and `prepare` run on the
  /// store first, after its first frame.
  void OpenWith(const std::function<void()>& prepare = {}) {
    GiveConsent();
    if (prepare) prepare();
    ASSERT_TRUE(LoadIntoGame());
    Step();
  }
  static bool InGame() { return ActiveSceneName() == "Game"; }
  static std::string ActiveSceneName() {
    engine::Scene* s = engine::SceneManager::ActiveScene();
    return s ? s->name() : std::string();
  }

  void Step(int frames = 1) { runner->Step(frames); }
  void StepSeconds(float seconds) { runner->StepSeconds(seconds); }
  /// Steps until `done` holds, at most `maxSeconds` of game time; whether it held.
  bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
    const int frames = static_cast<int>(maxSeconds * 60.0f) + 1;
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  /// Steps until the scene of the manager `before` was reloaded (a new manager is up), at most
  /// `seconds`.
  bool StepUntilReloaded(const engine::Ref<GameManager>& before, float seconds = 2.0f) {
    return StepUntil([&] { return !before && Manager() != nullptr; }, seconds);
  }
  static GameManager* Manager() { return GameManager::Instance.get(); }
  static engine::Object* Find(const std::string& path) {
    const auto slash = path.find('/');
    engine::Object* root = engine::Object::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindChild(path.substr(slash + 1));
  }
  static bool Shown(const std::string& path) {
    engine::Object* o = Find(path);
    return o && o->activeInHierarchy();
  }

  // --- The player's hand ---
  /// The screen point at the middle of an interface element.
  static Vec2 AtUi(const std::string& path) {
    engine::Object* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    auto* r = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    EXPECT_NE(r, nullptr) << path;
    if (!r) return {0, 0};
    Vec3 c = r->worldCenter();
    return {c.x, c.y};
  }
  /// The screen point of a world point seen by the main camera.
  static Vec2 AtWorld(Vec3 world) {
    engine::Camera* cam = engine::Camera::main();
    EXPECT_NE(cam, nullptr);
    if (!cam) return {0, 0};
    Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  /// Clicks an interface element with the pointer (a press and a release over it).
  void Click(const std::string& path) {
    Step();  // laid out, also when it was just switched on
    pointer->Tap(AtUi(path));
    Step();
  }
  /// Puts a part of the player's own on the grid, so the launch is allowed.
  static void PlacePlayerPart(engine::Vec2i cell = {1, 1}) {
    ASSERT_NE(Grid::Instance(), nullptr);
    auto* tpl = engine::Resources::Load<engine::Template>("prefabs/parts/Frame0");
    ASSERT_NE(tpl, nullptr);
    ASSERT_NE(Grid::PlacePartToCell(cell, *tpl->root(), false), nullptr);
  }
  static bool Interactable(const std::string& path) {
    engine::Object* o = Find(path);
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->interactable;
  }

  /// The assets the runtime reads: the project's own unless a test set up a copy.
  std::string assetsPath = GAME_ASSETS_DIR;

  // --- Parts in the merge zone, as the player sees them ---
  /// A part as "<kind><level>" ("Propeller1").
  static std::string Short(const Part* p) {
    std::string path = p->Type()->path();
    return path.substr(path.rfind('/') + 1) + std::to_string(p->Level);
  }
  /// The first merge cell after `after` holding a part of `kind`, or -1.
  static int MergeCellWith(const std::string& kind, int after = -1) {
    for (size_t i = static_cast<size_t>(after + 1); i < MergeGrid::Cells().size(); ++i)
      if (const Part* p = MergeGrid::Cells()[i]->Part(); p && Short(p).rfind(kind, 0) == 0) return static_cast<int>(i);
    return -1;
  }
  static Vec2 AtMerge(int i) { return AtWorld(MergeGrid::Cells()[static_cast<size_t>(i)]->transform().position()); }
  /// A drag from `from` to `to` in four steps, a frame at each.
  void Drag(Vec2 from, Vec2 to) {
    pointer->Press(from).Hold(1);
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) pointer->MoveTo(from + (to - from) * t).Hold(1);
    pointer->Release();
    Step();
  }

  std::shared_ptr<engine::MemoryPreferenceStore::Data> store;
  /// Modules the runtime takes after the game's own (a test's preferences file).
  std::vector<engine::EngineModule> extraModules;
  std::unique_ptr<engine::HeadlessRunner> runner;
  std::unique_ptr<engine::PointerScript> pointer;
};
