/*
 * Shows the templates of a list one at a time in random order, each as a copy parented to this
 * turning object. OnFrame adds up the time and calls EndOfItem, which shortens the next turn,
 * removes the used entry and has NewCycle pick another. Until that removal, currentCycle must
 * remain the index of the current entry.
 */
#include "game/levels/objects/CycleObjects.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"

// With time 4, reduce 0.8 and minimum 3 the result is 3.2; the next call gives 2.56, which is
// raised to 3.
float CycleObjects::NextCycleTime(float time, float reduce, float minimum) {
  // The engine's clamp is defined for a minimum above the maximum (the minimum wins), where the
  // standard one is not.
  return engine::math::Clamp(time * reduce, minimum, time);
}

void CycleObjects::OnStart() { NewCycle(); }

void CycleObjects::NewCycle() {
  if (cycleList.empty()) return;
  currentCycle = engine::Random::Range(0, static_cast<int>(cycleList.size()));
  engine::Object* item = cycleList[static_cast<size_t>(currentCycle)].get();
  if (!item) {
    engine::Log::Warning("CycleObjects on '" + object().name() + "': item " + std::to_string(currentCycle) +
                         " of cycleList is none; nothing shown for its turn");
    // An empty entry still uses up its turn, and EndOfItem then erases it like the others.
    currentAsset.Reset();
    return;
  }
  currentAsset = engine::Object::Instantiate(*item, &object());
}

void CycleObjects::OnFrame() {
  float dt = engine::Time::deltaTime();
  transform().Rotate(engine::Vec3(0, rotationSpeed * dt, 0));
  currentCycleTime += dt;
  if (cycleTime <= currentCycleTime) EndOfItem();
}

void CycleObjects::EndOfItem() {
  if (cycleList.empty()) return;
  currentCycleTime = 0;
  cycleTime = NextCycleTime(cycleTime, reduceTimePerCycle, minTimePerCycle);
  // Must come before NewCycle, which draws its index from the shortened list.
  cycleList.erase(cycleList.begin() + currentCycle);
  if (engine::Object* shown = currentAsset.get()) engine::Object::Destroy(shown);
  currentAsset.Reset();
  NewCycle();
}

void CycleObjects::Register() {
  engine::Kind<CycleObjects>("CycleObjects")
      .Field("cycleTime", &CycleObjects::cycleTime)
      .Field("rotationSpeed", &CycleObjects::rotationSpeed)
      .Field("reduceTimePerCycle", &CycleObjects::reduceTimePerCycle)
      .Field("minTimePerCycle", &CycleObjects::minTimePerCycle)
      .Field("cycleList", &CycleObjects::cycleList);
}
