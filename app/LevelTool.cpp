// The level tool: opens a scene in edit mode, runs every level builder in it (tilings and
// benders, chunked tracks, placers, bridges), writes the generated meshes as binary glTF beside
// the scene's assets and saves the scene with the generated objects, so the game loads them as
// they are. It never harms a file it cannot read: a file that is not a scene, is malformed or
// reads with faults is refused and left as it is (`--force` bakes a scene with faults anyway).
//
//   level_tool scenes/SampleTrack [--meshes meshes/generated/SampleTrack] [--force]
//
// Exit codes: 0 baked; 1 the file was refused, or a file could not be written; 2 a usage error.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SharedAssets.h"
#include "engine/render/RenderModule.h"
#include "game/GameKinds.h"
#include "game/levels/track/LevelBake.h"

using namespace engine;

namespace {

constexpr const char* kUsage =
    "usage: level_tool <scene> [--meshes <folder>] [--force] [--assets <folder>] [--help]\n"
    "Runs every level builder of a scene and saves it with the meshes they make.\n"
    "  <scene>            the scene's resource path under assets/, such as scenes/SampleTrack\n"
    "  --meshes <folder>  where the generated meshes go, under assets/\n"
    "                     (default: meshes/generated/<scene name>)\n"
    "  --force            bake and save a scene that read with faults (fields of the wrong type,\n"
    "                     unknown kinds, dangling references); what could not be read is lost\n"
    "  --assets <folder>  the designer data folder (default: the project's assets/)\n"
    "  --help             print this and exit\n"
    "Exit codes: 0 baked; 1 the file was refused, or a file could not be written; 2 a usage error.\n";

int UsageError(const std::string& message) {
  std::fprintf(stderr, "level_tool: %s\n%s", message.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scenePath, meshFolder, assets = GAME_ASSETS_DIR;
  bool force = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view s = argv[i];
    if (s == "--help" || s == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (s == "--force") {
      force = true;
    } else if (s == "--meshes") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return UsageError("--meshes needs a folder");
      meshFolder = argv[++i];
    } else if (s == "--assets") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return UsageError("--assets needs a folder");
      assets = argv[++i];
    } else if (!s.empty() && s[0] != '-' && scenePath.empty()) {
      scenePath = argv[i];
    } else {
      return UsageError("unknown argument '" + std::string(s) + "'");
    }
  }
  if (scenePath.empty()) return UsageError("no scene given");
  if (meshFolder.empty()) meshFolder = "meshes/generated/" + std::filesystem::path(scenePath).filename().string();
  while (meshFolder.size() > 1 && meshFolder.back() == '/') meshFolder.pop_back();

  Application::SetAssetsPath(assets);
  if (SafeAssetFile(meshFolder).empty()) return UsageError("unsafe mesh folder '" + meshFolder + "' (absolute or leaving assets/)");
  {
    // Only scene files are opened: anything else would be saved over as a scene.
    Json doc;
    std::string problem;
    if (!SceneLoader::ReadSceneFile(scenePath, doc, problem)) {
      std::fprintf(stderr, "level_tool: %s; the file is left as it is\n", problem.c_str());
      return 1;
    }
  }

  RuntimeOptions options;
  options.headless = true;
  options.assetsPath = assets;
  RenderOptions render;
  render.headless = true;
  options.modules.push_back(SceneLoader::Module());
  options.modules.push_back(RenderModule(render));
  Runtime::Start(options);
  // Edit mode: builders regenerate and destroy at once; no physics runs, so nothing moves.
  Application::SetPlaying(false);
  RegisterGameKinds();

  const std::string file = Resources::FileOf(scenePath);
  int faults = 0;
  Scene* scene = SceneLoader::LoadScenePathNow(scenePath, -1, &faults);
  if (!scene) {
    std::fprintf(stderr, "level_tool: %s: cannot open the scene; the file is left as it is\n", file.c_str());
    Runtime::Stop();
    return 1;
  }
  if (faults > 0 && !force) {
    std::fprintf(stderr,
                 "level_tool: %s: %d fault%s while reading (listed above); nothing baked, the file is left as it is "
                 "(--force bakes it anyway)\n",
                 file.c_str(), faults, faults == 1 ? "" : "s");
    Runtime::Stop();
    return 1;
  }

  LevelBake::Report report = LevelBake::Bake(*scene, meshFolder);
  for (const std::string& f : report.written) std::printf("  wrote assets/%s\n", f.c_str());
  for (const std::string& f : report.removed) std::printf("  removed assets/%s\n", f.c_str());
  for (const std::string& f : report.failures) std::fprintf(stderr, "level_tool: %s\n", f.c_str());
  std::string sceneState = !report.ok() ? "the scene was not saved"
                           : report.sceneSaved ? "saved the scene"
                                               : "the scene is unchanged";
  std::printf("%s: ran %d builders in %.1f ms; meshes in assets/%s: %zu written, %zu unchanged, %zu removed; %s\n",
              scenePath.c_str(), report.builders, report.milliseconds, meshFolder.c_str(), report.written.size(),
              report.unchanged.size(), report.removed.size(), sceneState.c_str());
  Runtime::Stop();
  return report.ok() ? 0 : 1;
}
