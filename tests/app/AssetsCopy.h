#pragma once
// A copy of the project's assets folder in a temporary folder, for tests that let a tool write
// designer files, and a snapshot of every file in it to tell what changed.
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/AtomicFile.h"
#include "tests/engine/prefs/TempFolder.h"

namespace apptest {

class AssetsCopy {
 public:
  AssetsCopy() { std::filesystem::copy(GAME_ASSETS_DIR, root(), std::filesystem::copy_options::recursive); }
  std::string root() const { return folder_.file("assets"); }
  std::string file(const std::string& relative) const { return root() + "/" + relative; }

  /// Every file by its path under the folder, with its bytes.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root()))
      if (e.is_regular_file())
        out[std::filesystem::relative(e.path(), root()).string()] = engine::ReadWholeFile(e.path().string()).value_or("");
    return out;
  }

 private:
  TempFolder folder_;
};

/// The paths whose bytes differ between two snapshots, added and removed files included.
inline std::map<std::string, std::string> Changes(const std::map<std::string, std::string>& before,
                                                  const std::map<std::string, std::string>& after) {
  std::map<std::string, std::string> out;
  for (const auto& [path, bytes] : after) {
    auto it = before.find(path);
    if (it == before.end()) out[path] = "added";
    else if (it->second != bytes) out[path] = "changed";
  }
  for (const auto& [path, bytes] : before)
    if (!after.count(path)) out[path] = "removed";
  return out;
}

}  // namespace apptest
