/*
 * Holds process-wide settings, the focus event and the start-up hooks. What is defined here sits
 * in function-local statics, built on first use, so code running during static initialization can
 * already add hooks. Hooks stay stored after their stage has run, so running the stage again calls
 * them again until they are cleared.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace engine {

namespace {
struct Hook {
  StartupStage stage;
  int order;
  // Counts additions over all stages and settles ties in `order`.
  size_t seq;
  std::string name;
  std::function<void()> run;
};
#ifndef GAME_DEVELOPMENT_BUILD
#define GAME_DEVELOPMENT_BUILD 0
#endif
#ifndef GAME_VERSION_TEXT
#define GAME_VERSION_TEXT "0.1.0"
#endif

struct State {
  bool development = GAME_DEVELOPMENT_BUILD != 0;
  std::string version = GAME_VERSION_TEXT;
  std::string assets = "assets";
  std::vector<Hook> hooks;
  size_t seq = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool Application::isDevelopmentBuild() { return S().development; }
void Application::SetDevelopmentBuild(bool development) { S().development = development; }
const std::string& Application::version() { return S().version; }
void Application::SetVersion(std::string v) { S().version = std::move(v); }
const std::string& Application::assetsPath() { return S().assets; }
void Application::SetAssetsPath(std::string p) { S().assets = std::move(p); }

std::string Application::userDataPath() {
  namespace fs = std::filesystem;
  fs::path base;
  // An empty variable counts as unset. With only HOME=/home/me set, the result is
  // /home/me/.local/share/vehicle-game.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) base = x;
  else if (const char* h = std::getenv("HOME"); h && *h) base = fs::path(h) / ".local" / "share";
  else base = fs::temp_directory_path();
  fs::path dir = base / "vehicle-game";
  std::error_code ec;
  // The error code keeps a failed creation from throwing; the path is returned either way.
  fs::create_directories(dir, ec);
  return dir.string();
}

Event<bool>& Application::OnFocusChanged() {
  static Event<bool> e;
  return e;
}

void Application::AddStartupHook(StartupStage stage, int order, std::string name, std::function<void()> hook) {
  S().hooks.push_back({stage, order, S().seq++, std::move(name), std::move(hook)});
}

void Application::RunStartupHooks(StartupStage stage) {
  // Runs copies, so a hook may add or clear hooks meanwhile; one added to this stage waits for its
  // next run.
  std::vector<Hook> run;
  for (const auto& h : S().hooks)
    if (h.stage == stage) run.push_back(h);
  std::stable_sort(run.begin(), run.end(), [](const Hook& a, const Hook& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  for (const auto& h : run) Guard("start-up hook " + h.name, h.run);
}

void Application::ClearStartupHooks() { S().hooks.clear(); }

}  // namespace engine
