/*
 * Checks the path part by part before joining it to the assets folder, so `a..b/c` passes while
 * `a/../c` comes back empty.
 */
#include "engine/data/SharedAssets.h"

#include <filesystem>

#include "engine/core/Application.h"

namespace engine {

std::string SafeAssetFile(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path rel(path);
  if (path.empty() || rel.is_absolute()) return {};
  for (const auto& part : rel)
    if (part == "..") return {};
  return (fs::path(Application::assetsPath()) / rel).string();
}

}  // namespace engine
