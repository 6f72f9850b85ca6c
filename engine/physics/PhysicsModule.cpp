#include "engine/physics/PhysicsModule.h"

#include "engine/physics/Physics.h"

namespace engine {

EngineModule PhysicsModule() {
  EngineModule m;
  m.name = "Physics";
  m.addSteps = [](FrameLoopDescription& loop) {
    if (!loop.InsertAfter(FrameLoop::kFixedStep, "Behaviours", {"Simulation", &Physics::Simulate}))
      loop.Insert(FrameLoop::kFixedStep, {"Simulation", &Physics::Simulate});
    // Before the per-frame updates, so they read the interpolated poses.
    if (!loop.InsertBefore(FrameLoop::kUpdate, "Starts", {"Interpolation", &Physics::Interpolate}))
      loop.Insert(FrameLoop::kUpdate, {"Interpolation", &Physics::Interpolate}, 0);
  };
  m.start = [] { Physics::Reset(); };
  m.stop = [] { Physics::Reset(); };
  return m;
}

}  // namespace engine
