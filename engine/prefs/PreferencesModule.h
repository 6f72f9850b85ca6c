#pragma once
// Plugs the preferences into the runtime: opens the store at start, commits the changed keys in
// the "Preferences" step, appended to the end-of-frame phase (after deferred destruction, so
// teardown code that writes preferences is committed in the same frame), flushes and closes at
// stop. A module added later that has end-of-frame work inserts it before "Preferences".
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"

namespace engine {

struct PreferencesOptions {
  /// The store's file; empty: "preferences.db" in the user's data folder.
  std::string path;
  /// Memory only (tests): nothing is read from or written to disk.
  bool inMemory = false;
  /// Syncs every commit to disk, which also survives power loss, at a cost in every frame that
  /// changes a key. Off, every committed frame survives a crash of the game.
  bool syncEveryCommit = false;

  /// Reads "--prefs PATH" at `argv[i]` (PATH ":memory:" for memory only) and advances `i` past
  /// it; false, `i` unchanged, for any other argument.
  bool ParseArgument(int argc, char** argv, int& i);
  /// The file the options name ("" when in memory).
  std::string resolvedPath() const;
};

/// The frame step's type in the "EndOfFrame" phase.
inline constexpr const char* kPreferencesStep = "Preferences";

EngineModule PreferencesModule(PreferencesOptions options = {});

}  // namespace engine
