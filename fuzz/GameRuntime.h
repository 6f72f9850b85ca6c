#pragma once
// A headless game runtime for the fuzz targets that open designer files: the modules and kinds
// the game runs with, in-memory preferences, and an assets folder of the target's own that links
// to the game's assets, beside an empty scene to go back to between inputs.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Ui.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameKinds.h"

namespace fuzz {

class GameRuntime {
 public:
  GameRuntime() {
    namespace fs = std::filesystem;
    fs::create_directories(assets_);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(GAME_ASSETS_DIR, ec)) fs::create_symlink(e.path(), assets_ / e.path().filename(), ec);
    std::ofstream(assets_ / (std::string(kEmptyScene) + ".json")) << R"({"kind": "Scene", "name": "Empty", "objects": []})";
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>());
    engine::RuntimeOptions options;
    options.assetsPath = assets_.string();
    options.modules.push_back(engine::PhysicsModule());
    options.modules.push_back(engine::Input::Module());
    options.modules.push_back(engine::AudioModule());
    options.modules.push_back(engine::SceneLoader::Module());
    options.modules.push_back(engine::RenderModule());
    options.modules.push_back(engine::Ui::Module());
    runner_ = std::make_unique<engine::HeadlessRunner>(options);
    // Every kind the game has, registered as the game does once its runtime runs.
    RegisterGameKinds();
  }

  engine::HeadlessRunner& runner() { return *runner_; }
  const std::filesystem::path& assets() const { return assets_; }
  /// Back to an empty scene, so the next input starts from nothing.
  void Clear() { engine::SceneLoader::LoadScenePathNow(kEmptyScene); }

  static constexpr const char* kEmptyScene = "fuzz_empty";

 private:
  std::filesystem::path assets_ = Scratch() / "assets";
  std::unique_ptr<engine::HeadlessRunner> runner_;
};

}  // namespace fuzz
