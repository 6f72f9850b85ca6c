// The scene viewer with the level-start harness registered: opens the tests' copy of the build
// screen (or a scene by resource path), in a window or headless. In a window the mouse drags the
// parts: onto the grid, between merge cells, onto an equal part to merge, onto the de-merge area to
// split. Every change is stored at once; the viewer stores a demo construction, so its
// preferences are memory only unless --prefs names a file, and with `--prefs FILE` the
// construction is back at the next start (`--restarted` restores it as after a failed run: parts
// on the grid stay there instead of going to the merge zone first).
//   build_screen_viewer [--scene scenes/BuildScreen] [--headless] [--frames N]
//                       [--screenshot out.png] [--prefs PATH | --prefs :memory:] [--restarted]
#include <cstdio>
#include <string>

#include "CommandLine.h"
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

namespace {
const CommandLine::Program kProgram{
    "build_screen_viewer",
    "Opens the build screen with a harness that starts its level, as the game's flow will.",
    "the tests' copy of the build screen, with the level-start harness",
    true,
    {{"--restarted", "restore as after a failed run (parts on the grid stay there)"}},
};
}  // namespace

int main(int argc, char** argv) {
  const CommandLine args = CommandLine::Parse(argc, argv, kProgram);
  if (int code = args.Report(kProgram); code >= 0) return code;
  const std::string assets = args.AssetsFolder(GAME_ASSETS_DIR);
  Application::SetAssetsPath(assets);
  if (!args.SceneFileReadable(kProgram)) return CommandLine::kUsage;
  TimerExtension::RegisterStartupHook();
  RegisterHarnessKinds();
  RenderOptions render;
  render.headless = args.headless;
  render.title = "Build screen";
  std::string error;
  if (!Graphics::Open(render, &error)) {
    std::fprintf(stderr, "error: %s (try --headless)\n", error.c_str());
    return CommandLine::kFailed;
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
  options.modules.push_back(WindowInput::Module());
  options.modules.push_back(PointerPicking::Module());
  Runtime::Start(options);
  Scene* scene = args.scene.empty() ? OpenBuildScreen() : SceneLoader::LoadScenePathNow(args.scene);
  if (!scene) {
    Runtime::Stop();
    return CommandLine::kUsage;
  }
  if (args.Has("--restarted"))
    if (auto* harness = Object::FindComponent<LevelStartHarness>()) harness->restarted = true;
  Runtime::FirstSceneLoaded();
  for (int f = 0; (args.frames < 0 || f < args.frames) && !Application::quitRequested(); ++f) Runtime::Frame(1.0f / 60.0f);
  int code = args.SaveScreenshot(kProgram);
  std::printf("Build screen: %zu parts on the grid, %d free merge cells\n", Grid::Parts().size(), MergeGrid::FreeCount());
  Runtime::Stop();
  return code;
}
