#pragma once
// The command line of the game and of the viewers built like it:
//   [--headless] [--frames N] [--screenshot FILE.png] [--scene PATH] [--prefs PATH|:memory:]
//   [--assets DIR] [--help]
// Parsing is strict: an unknown argument, a missing value or a bad one is a usage error (exit
// code 2), so a typo never runs something other than what was asked.
#include <string>
#include <vector>

#include "engine/prefs/PreferencesModule.h"

struct CommandLine {
  bool headless = false;
  /// Frames to run; -1: until the window closes (headless runs default to 10).
  int frames = -1;
  std::string screenshot;
  std::string scene;
  engine::PreferencesOptions prefs;
  /// The designer data folder; empty: the project's own assets/.
  std::string assets;
  bool help = false;
  /// The program's own switches that were given (see `Program::switches`).
  std::vector<std::string> switches;
  /// The usage error, empty when the line was read.
  std::string error;

  /// What differs between the programs that read this line.
  struct Program {
    /// Its name in messages ("game").
    std::string name;
    /// One line on what it does, under the usage.
    std::string summary;
    /// What opens without --scene, for the usage text ("a small built-in scene").
    std::string defaultScene;
    /// Without --prefs the store is memory only (viewers that write demo data must never touch
    /// the player's own preferences).
    bool prefsInMemoryByDefault = false;
    /// Switches of this program alone, each with its line for the usage ("--restarted", "...").
    std::vector<std::pair<std::string, std::string>> switches;
  };

  /// Whether the program's own switch `name` was given.
  bool Has(const std::string& name) const;

  static CommandLine Parse(int argc, char** argv, const Program& program);
  static std::string Usage(const Program& program);

  /// Prints the usage (--help, exit code 0) or the usage error (exit code 2) and returns that
  /// code; -1 when the program should go on.
  int Report(const Program& program) const;

  /// The designer data folder to use: --assets, else `projectAssets`.
  std::string AssetsFolder(const char* projectAssets) const { return assets.empty() ? projectAssets : assets; }
  /// With --scene: whether its file is there, parses and is a scene (so it is not opened as an
  /// empty scene); false with one line naming the file and the problem. Needs the assets folder
  /// set (`Application::SetAssetsPath`).
  bool SceneFileReadable(const Program& program) const;
  /// With --screenshot: saves the last frame there and says so; the exit code (0, or 1 with
  /// one line when it cannot be written).
  int SaveScreenshot(const Program& program) const;

  /// Exit codes: 0 done, 1 a failure at run time (a file that could not be written), 2 a usage
  /// error or a scene that cannot be opened.
  static constexpr int kFailed = 1;
  static constexpr int kUsage = 2;
};
