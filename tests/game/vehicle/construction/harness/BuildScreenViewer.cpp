// The scene viewer with the construction and the level-start harness registered: opens a scene
// by resource path (default scenes/BuildScreen), in a window or headless. In a window the mouse
// drags the parts: onto the grid, between merge cells, onto an equal part to merge, onto the
// de-merge area to split. Every change is stored at once, so with `--prefs FILE` the construction
// is back at the next start (`--restarted` restores it as after a failed run: parts on the grid
// stay there instead of going to the merge zone first).
//   build_screen_viewer [--scene scenes/BuildScreen] [--headless] [--frames N]
//                       [--screenshot out.png] [--prefs PATH | --prefs :memory:] [--restarted]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "LevelStartHarness.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/prefs/PreferencesModule.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/PointerPicking.h"
#include "engine/scene/WindowInput.h"
#include "game/foundation/TimerExtension.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeGrid.h"

using namespace engine;

int main(int argc, char** argv) {
  bool headless = false, restarted = false;
  int frames = -1;
  std::string screenshot, scenePath = "scenes/BuildScreen";
  PreferencesOptions prefs;
  for (int i = 1; i < argc; ++i) {
    std::string_view s = argv[i];
    if (s == "--headless") headless = true;
    else if (s == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else if (s == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
    else if (s == "--scene" && i + 1 < argc) scenePath = argv[++i];
    else if (s == "--restarted") restarted = true;
    else if (prefs.ParseArgument(argc, argv, i)) continue;
    else std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
  }
  if (frames < 0 && headless) frames = 10;
  TimerExtension::RegisterStartupHook();
  RegisterHarnessKinds();
  RenderOptions render;
  render.headless = headless;
  render.title = "Build screen";
  std::string error;
  if (!Graphics::Open(render, &error)) {
    std::fprintf(stderr, "error: %s (try --headless)\n", error.c_str());
    return 1;
  }
  RuntimeOptions options;
  options.headless = headless;
  options.assetsPath = GAME_ASSETS_DIR;
  options.modules.push_back(PreferencesModule(prefs));
  options.modules.push_back(PhysicsModule());
  options.modules.push_back(Input::Module());
  options.modules.push_back(AudioModule());
  options.modules.push_back(SceneLoader::Module());
  options.modules.push_back(RenderModule(render));
  options.modules.push_back(WindowInput::Module());
  options.modules.push_back(PointerPicking::Module());
  Runtime::Start(options);
  if (!SceneLoader::LoadScenePathNow(scenePath)) {
    std::fprintf(stderr, "error: cannot open scene '%s'\n", scenePath.c_str());
    Runtime::Stop();
    return 2;
  }
  if (restarted)
    if (auto* harness = Object::FindComponent<LevelStartHarness>()) harness->restarted = true;
  Runtime::FirstSceneLoaded();
  for (int f = 0; (frames < 0 || f < frames) && !Application::quitRequested(); ++f) Runtime::Frame(1.0f / 60.0f);
  if (!screenshot.empty() && Graphics::CaptureScreenshot(screenshot)) std::printf("Saved a screenshot to %s\n", screenshot.c_str());
  std::printf("Build screen: %zu parts on the grid, %d free merge cells\n", Grid::Parts().size(), MergeGrid::FreeCount());
  Runtime::Stop();
  return 0;
}
