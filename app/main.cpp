// The game executable. It opens the window on the loading scene, which goes on into the game
// scene once consent is given, and runs until the window closes; `--headless` runs the same
// with the null renderer for a few frames, then reports what ran and exits. `--scene` opens one
// scene file instead (the scene viewer). `--help` lists the arguments; exit codes: 0 done, 1 a
// file could not be written, 2 a usage error or a scene that cannot be opened.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/prefs/PreferencesModule.h"
#include "engine/scene/PointerPicking.h"
#include "engine/scene/WindowInput.h"
#include "engine/services/device/DesktopDevice.h"
#include "engine/services/device/Device.h"
#include "engine/ui/Ui.h"
#include "CommandLine.h"
#include "game/GameKinds.h"
#include "game/GameStartup.h"
#include "game/foundation/TimerExtension.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/construction/Grid.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/OutsideServices.h"

using namespace engine;

namespace {

const CommandLine::Program kProgram{
    "game",
    "Build a vehicle from parts and drive it. Opens a window until it is closed.",
    "the loading scene, then the game",
    false,
    {},
};

}  // namespace

int main(int argc, char** argv) {
  const CommandLine args = CommandLine::Parse(argc, argv, kProgram);
  if (int code = args.Report(kProgram); code >= 0) return code;
  // A scene file that is not there, does not parse or is not a scene stops the game before any
  // window opens (it would otherwise load as an empty scene).
  const std::string assets = args.AssetsFolder(GAME_ASSETS_DIR);
  Application::SetAssetsPath(assets);
  if (!args.SceneFileReadable(kProgram)) return CommandLine::kUsage;
  // The scheduler's step; before the first scene the version migration, the record marker's
  // service, the gravity and the ticket count; after the first scene is set up the energy store,
  // the debug hook and the mediation service.
  RegisterGameStartupHooks();
  RenderOptions render;
  render.headless = args.headless;
  render.title = "Vehicle builder";
  std::string error;
  if (!Graphics::Open(render, &error)) {
    std::fprintf(stderr, "error: %s.\nNo display? Run with --headless to play without a window.\n", error.c_str());
    return 1;
  }
  RuntimeOptions options;
  options.headless = args.headless;
  options.assetsPath = assets;
  options.modules.push_back(PreferencesModule(args.prefs));
  options.modules.push_back(PhysicsModule());
  options.modules.push_back(Input::Module());
  options.modules.push_back(AudioModule());
  options.modules.push_back(SceneLoader::Module());
  options.modules.push_back(RenderModule(render));
  // After Input and the renderer: their steps place ours.
  options.modules.push_back(WindowInput::Module());
  options.modules.push_back(PointerPicking::Module());
  options.modules.push_back(Ui::Module());
  Runtime::Start(options);
  // Every kind the game has, so any scene file can name them.
  RegisterGameKinds();
  // The build screen restores the stored construction when a level starts; the game's flow
  // does that, so a scene opened on its own says why its grid is empty.
  bool levelStarted = false;
  GameManager::OnLevelLoadedNotClear.Add([&levelStarted] { levelStarted = true; });
  // The outside services are local stand-ins as the settings record describes them; a window
  // shows rewarded advertisements as a full-screen placeholder and opens links in the browser.
  OutsideServices::UseDesktopStandIns(Kestrova::Settings().MediationSdkSettings.DesktopStandIn, !args.headless);
  if (!args.headless) Device::Install(std::make_unique<DesktopDevice>());

  Scene* scene = nullptr;
  if (!args.scene.empty()) {
    // The scene viewer: any scene file by resource path ("scenes/Viewer" opens
    // assets/scenes/Viewer.json).
    scene = SceneLoader::LoadScenePathNow(args.scene);
    if (!scene) {
      std::fprintf(stderr, "game: cannot open scene '%s'\n", args.scene.c_str());
      Runtime::Stop();
      return CommandLine::kUsage;
    }
  } else {
    // The first scene of the build list: the loading scene, which opens the game scene.
    scene = SceneLoader::LoadSceneNow(0);
    if (!scene) {
      std::fprintf(stderr, "game: the build list names no first scene\n");
      Runtime::Stop();
      return CommandLine::kFailed;
    }
  }
  Runtime::FirstSceneLoaded();

  int ticks = 0;
  TimerExtension::OnUpdate.Add([&ticks] { ++ticks; });
  auto afterFirstFrame = [&](int f) {
    if (f == 0 && Grid::Instance() && !levelStarted)
      std::printf("%s: no level was started (the game's flow starts one), so the grid shows no stored construction.\n",
                  SceneManager::ActiveScene()->name().c_str());
  };
  if (args.headless) {
    for (int f = 0; f < args.frames && !Application::quitRequested(); ++f) {
      Runtime::Frame(1.0f / 60.0f);
      afterFirstFrame(f);
    }
  } else {
    // Vsync paces the loop (and a target frame rate, when set); the delta is the real time
    // between frames.
    auto last = std::chrono::steady_clock::now();
    for (int f = 0; (args.frames < 0 || f < args.frames) && !Application::quitRequested(); ++f) {
      if (f > 0 && Time::targetFrameRate() > 0)
        std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / Time::targetFrameRate()));
      auto now = std::chrono::steady_clock::now();
      float dt = f == 0 ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
      last = now;
      Runtime::Frame(dt);
      afterFirstFrame(f);
    }
    int code = args.SaveScreenshot(kProgram);
    Runtime::Stop();
    return code;
  }

  std::printf("Ran scene '%s' headless: %zu top-level objects, %lld frames, %d scheduler steps, %.3f s of game time.\n",
              SceneManager::ActiveScene()->name().c_str(), SceneManager::ActiveScene()->rootCount(),
              static_cast<long long>(Time::frameCount()), ticks, Time::time());
  Runtime::Stop();
  return 0;
}
