// Designer files through the data layer: the input is one JSON file, read as a scene when its
// kind is "Scene" and as a record or template otherwise, beside the game's own assets, so the
// references it makes resolve as in the game.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/data/Json.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameRuntime.h"

namespace {
fuzz::GameRuntime* game = nullptr;
const char* kInput = "fuzz_input";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  // Never stopped: at exit the engine's own statics, made after it, would go first.
  game = new fuzz::GameRuntime();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = game->assets() / (std::string(kInput) + ".json");
  fuzz::WriteFile(file, data, size);
  engine::Json doc = engine::Json::parse(fuzz::Text(data, size), nullptr, false);
  const bool scene = doc.is_object() && doc.contains("kind") && doc["kind"] == "Scene";
  if (scene) {
    engine::SceneLoader::LoadScenePathNow(kInput);
    game->runner().Step(2);
    game->Clear();
  } else {
    engine::Resources::LoadAsset(kInput);
  }
  // Drop the input and everything it loaded; scene files are cached by the loader too.
  engine::Resources::UnloadAll();
  engine::SceneLoader::Reset();
  return 0;
}
