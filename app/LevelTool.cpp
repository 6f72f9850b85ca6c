// The level tool: opens a scene in edit mode, runs every level builder in it (tilings and
// benders, chunked tracks, placers, bridges), writes the generated meshes as glTF beside the
// scene's assets and saves the scene with the generated objects, so the game loads them as
// they are.
//
//   level_tool scenes/SampleTrack [--meshes meshes/generated/SampleTrack]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/render/RenderModule.h"
#include "game/effects/EffectsKinds.h"
#include "game/levels/track/LevelBake.h"
#include "game/levels/track/TrackKinds.h"
#include "game/vehicle/physics/VehiclePhysicsKinds.h"

using namespace engine;

int main(int argc, char** argv) {
  std::string scenePath, meshFolder;
  for (int i = 1; i < argc; ++i) {
    std::string_view s = argv[i];
    if (s == "--meshes" && i + 1 < argc) meshFolder = argv[++i];
    else if (!s.empty() && s[0] != '-' && scenePath.empty()) scenePath = argv[i];
    else std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
  }
  if (scenePath.empty()) {
    std::fprintf(stderr, "usage: level_tool <scene resource path, e.g. scenes/SampleTrack> [--meshes <folder>]\n");
    return 2;
  }
  if (meshFolder.empty())
    meshFolder = "meshes/generated/" + std::filesystem::path(scenePath).filename().string();

  RuntimeOptions options;
  options.headless = true;
  options.assetsPath = GAME_ASSETS_DIR;
  RenderOptions render;
  render.headless = true;
  options.modules.push_back(SceneLoader::Module());
  options.modules.push_back(RenderModule(render));
  Runtime::Start(options);
  // Edit mode: builders regenerate and destroy at once; no physics runs, so nothing moves.
  Application::SetPlaying(false);
  RegisterPhysicsKinds();
  RegisterTrackKinds();
  // Track chunks carry soft-surface components.
  RegisterVehiclePhysicsKinds();
  // Levels hold sky, fog and screen-effect components; saving keeps only registered kinds.
  RegisterEffectsKinds();

  std::string file = Resources::FileOf(scenePath);
  if (file.empty() || !std::filesystem::is_regular_file(file)) {
    std::fprintf(stderr, "error: no scene '%s' under assets/\n", scenePath.c_str());
    Runtime::Stop();
    return 2;
  }
  Scene* scene = SceneLoader::LoadScenePathNow(scenePath);
  if (!scene) {
    std::fprintf(stderr, "error: cannot open scene '%s'\n", scenePath.c_str());
    Runtime::Stop();
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  int builders = 0, meshes = 0;
  for (size_t i = 0; i < scene->rootCount(); ++i) builders += LevelBake::RunBuilders(*scene->root(i));
  double built = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  for (size_t i = 0; i < scene->rootCount(); ++i) meshes += LevelBake::SaveGeneratedMeshes(*scene->root(i), meshFolder);
  bool saved = SceneLoader::SaveScene(*scene);
  std::printf("%s: ran %d builders in %.1f ms, wrote %d meshes to assets/%s, %s\n", scenePath.c_str(), builders, built,
              meshes, meshFolder.c_str(), saved ? "saved the scene" : "could not save the scene");
  Runtime::Stop();
  return saved ? 0 : 1;
}
