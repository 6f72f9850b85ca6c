#pragma once
// Starts a level on the build screen the way the game flow does it, at a moment the test
// chooses (the flow manager starts its level at its creation): on its first frame it makes the level current, switches the level and the build
// screen on (the merge zone restores its cells as it comes up), then raises
// `GameManager::OnLevelLoaded` (then `OnLevelLoadedNotClear`), on which the grid restores the
// stored construction (with `restarted`, the grid restores as after a failed run instead: the
// flow's restart flag is the flow manager's own). It lives in the tests' own copy of the
// build-screen scene (`OpenBuildScreen`), never in a shipped scene; there the flow manager is
// switched off, so the level starts once, when the test is ready for it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/levels/Level.h"

class LevelStartHarness : public engine::Component {
 public:
  /// The level to start (switched off in the scene).
  engine::Ref<Level> level;
  /// Its index among the game's levels (seeds the preset boxes, names the saved layout).
  int levelId = 0;
  /// The build screen object (switched off in the scene).
  engine::Ref<engine::Object> buildScreen;
  /// When nothing is stored yet, store a small construction first, as an earlier run would have.
  bool seedDemo = false;
  /// Restore as after a failed run (parts on the grid stay there) rather than as a fresh start.
  bool restarted = false;

  /// True once the level was started.
  bool Started() const { return _started; }

  void OnStart() override;

  static void Register();

 private:
  bool _started = false;
};

/// Registers every game kind and the harness.
void RegisterHarnessKinds();

/// The tests' copy of the build-screen scene: the shipped scene with the level and the build
/// screen switched off and this harness to start the level. Loaded at once, replacing the
/// loaded scenes; none (logged) when the copy cannot be read.
engine::Scene* OpenBuildScreen();
/// The file of that copy.
const char* BuildScreenCopyFile();
