/*
 * Delays the level's designer event by one frame, using a routine started from OnStart.
 */
#include "game/levels/Level.h"

#include "engine/core/Routine.h"
#include "engine/data/Registry.h"

namespace {
engine::Routine RaiseNextFrame(engine::Ref<Level> level) {
  co_await engine::WaitFrames{1};
  // The reference is resolved after the wait, since the level may be gone by then.
  if (Level* l = level.get()) l->OnLevelEnable.Invoke();
}
}  // namespace

void Level::OnStart() { engine::StartRoutine(this, RaiseNextFrame(this)); }

void Level::Register() {
  engine::Kind<Level>("Level")
      .Field("Money", &Level::Money)
      .Field("Blueprint", &Level::Blueprint)
      .Field("OnLevelEnable", &Level::OnLevelEnable);
}
