// One reload of the shipped game scene on the failure-restart path, as the player waits through
// it at every failure: the flow manager's restart, the old scene's teardown, the load and set-up
// of the new one with its level started again, and the new scene's first frame. The level is
// the first one with its free hand-out, headless (the null renderer), from an in-memory store.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/PointerPicking.h"
#include "engine/ui/Ui.h"
#include "game/GameKinds.h"
#include "game/GameStartup.h"
#include "game/flow/GameManager.h"
#include "game/services/publisher/Kestrova.h"

namespace {

struct GameRuntime {
  GameRuntime() {
    ResetGameStatics();
    engine::Resources::UnloadAll();
    engine::SceneLoader::Reset();
    RegisterGameKinds();
    RegisterGameStartupHooks();
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Preferences::SetInt(Kestrova::kGdprKey, 1);
    engine::RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(engine::PhysicsModule());
    options.modules.push_back(engine::Input::Module());
    options.modules.push_back(engine::SceneLoader::Module());
    options.modules.push_back(engine::RenderModule());
    options.modules.push_back(engine::PointerPicking::Module());
    options.modules.push_back(engine::Ui::Module());
    runner = std::make_unique<engine::HeadlessRunner>(options);
    engine::SceneLoader::ReloadBuildList();
    engine::Graphics::SetScreenSize(1280, 720);
  }
  ~GameRuntime() {
    runner.reset();
    engine::Preferences::Close();
    engine::Resources::UnloadAll();
    engine::SceneLoader::Reset();
    ResetGameStatics();
  }
  /// Steps until a manager other than `before` is up, then its first frame; false after 10 frames.
  bool StepIntoNewScene(const engine::Ref<GameManager>& before) {
    for (int i = 0; i < 10; ++i) {
      runner->Step();
      if (!before && GameManager::Instance) {
        runner->Step();
        return true;
      }
    }
    return false;
  }
  std::unique_ptr<engine::HeadlessRunner> runner;
};

// The reload's own log lines (the publisher's notifications) would time the terminal.
struct QuietLog {
  engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  ~QuietLog() { engine::Log::SetSink(previous); }
};

void BM_GameSceneRestartReload(benchmark::State& state) {
  QuietLog quiet;
  GameRuntime game;
  engine::Ref<GameManager> before;
  if (!engine::SceneLoader::LoadSceneNow(1) || !game.StepIntoNewScene(before)) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  for (auto _ : state) {
    before = GameManager::Instance;
    before->Restart(false);
    if (!game.StepIntoNewScene(before)) {
      state.SkipWithError("the reload did not bring a new flow manager");
      return;
    }
  }
  state.counters["objects"] = static_cast<double>(engine::SceneManager::ActiveScene()->rootCount());
}
BENCHMARK(BM_GameSceneRestartReload)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
