#pragma once
// Process-wide facts and start-up hooks.
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class StartupStage {
  /// Before anything else: engine subsystems and the frame scheduler install themselves.
  SubsystemRegistration = 0,
  /// After registration, before the first scene is loaded.
  BeforeSceneLoad = 1,
  /// Once, after the first scene's objects are set up and before their first frame.
  AfterSceneLoad = 2,
};

class Application {
 public:
  /// True while the game runs; false in the level tool's edit mode.
  static bool isPlaying() { return playing_; }
  static void SetPlaying(bool playing) { playing_ = playing; }
  static bool isHeadless() { return headless_; }
  static void SetHeadless(bool headless) { headless_ = headless; }

  /// Development builds write diagnostic lines that release builds leave out. The build option
  /// GAME_DEVELOPMENT_BUILD gives the default; tools and tests may change it.
  static bool isDevelopmentBuild();
  static void SetDevelopmentBuild(bool development);

  /// The version of this platform layer (shown by development tools).
  static constexpr const char* kEngineVersion = "0.1.0";
  /// The build's version text.
  static const std::string& version();
  static void SetVersion(std::string version);
  /// Folder of the designer data (`assets/`).
  static const std::string& assetsPath();
  static void SetAssetsPath(std::string path);
  /// The user's data folder for this game (XDG data home), created on demand.
  static std::string userDataPath();

  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void ClearQuit() { quitRequested_ = false; }

  /// Raised with false when the game loses focus or is paused, true when it comes back.
  static Event<bool>& OnFocusChanged();

  /// Hooks of one stage run in `order`, then in the order they were added.
  static void AddStartupHook(StartupStage stage, int order, std::string name, std::function<void()> hook);
  static void RunStartupHooks(StartupStage stage);
  static void ClearStartupHooks();

 private:
  static inline bool playing_ = false;
  static inline bool headless_ = true;
  static inline bool quitRequested_ = false;
};

}  // namespace engine
