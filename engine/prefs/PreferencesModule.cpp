#include "engine/prefs/PreferencesModule.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace engine {

bool PreferencesOptions::ParseArgument(int argc, char** argv, int& i) {
  if (i + 1 >= argc || std::string_view(argv[i]) != "--prefs") return false;
  std::string_view value = argv[i + 1];
  inMemory = value == ":memory:";
  path = inMemory ? std::string() : std::string(value);
  i += 1;
  return true;
}

std::string PreferencesOptions::resolvedPath() const {
  if (inMemory) return {};
  if (!path.empty()) return path;
  return (std::filesystem::path(Application::userDataPath()) / "preferences.db").string();
}

EngineModule PreferencesModule(PreferencesOptions options) {
  EngineModule m;
  m.name = "Preferences";
  m.addSteps = [](FrameLoopDescription& loop) {
    // Last in the phase, so whatever end-of-frame work writes (teardown, scene activation) is
    // committed in the same frame; later modules insert their end-of-frame steps before it.
    loop.Insert(FrameLoop::kEndOfFrame, {kPreferencesStep, [] { Preferences::Flush(); }});
  };
  m.start = [options] {
    if (options.inMemory) {
      Preferences::Open(std::make_unique<MemoryPreferenceStore>());
      return;
    }
    std::filesystem::path file = options.resolvedPath();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    SqlitePreferenceStore::Options so;
    so.syncEveryCommit = options.syncEveryCommit;
    // With no usable file the game still runs, its preferences kept in memory for this run.
    Preferences::Open(SqlitePreferenceStore::Open(file.string(), so));
  };
  m.stop = [] { Preferences::Close(); };
  return m;
}

}  // namespace engine
