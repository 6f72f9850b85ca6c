// The construction restore: the input is stored values (see tests/support/StoredValuesInput.h),
// with which the build screen opens and restores the stored construction as the game does; flag
// bit 0 opens it a second time, restoring what the first restore saved.
#include <cstdint>
#include <memory>

#include "engine/data/SceneLoader.h"
#include "engine/prefs/Preferences.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameRuntime.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/parts/Part.h"
#include "tests/game/vehicle/construction/harness/LevelStartHarness.h"
#include "tests/support/StoredValuesInput.h"

namespace {
fuzz::GameRuntime* game = nullptr;

void ResetStatics() {
  GameManager::ResetStatics();
  Part::ResetStatics();
  Grid::ResetStatics();
  MergeGrid::ResetStatics();
}

void OpenAndRestore() {
  engine::SceneLoader::LoadScenePathNow("scenes/BuildScreen");
  game->runner().Step(3);
  game->Clear();
  ResetStatics();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  RegisterHarnessKinds();
  // Never stopped: at exit the engine's own statics, made after it, would go first.
  game = new fuzz::GameRuntime();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Preferences::DeleteAll();
  const uint8_t flags = StoreValuesFromInput(fuzz::Text(data, size));
  OpenAndRestore();
  if (flags & 1) OpenAndRestore();
  return 0;
}
