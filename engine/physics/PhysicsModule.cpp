/*
 * Packages physics as an engine module that hooks simulation and interpolation into the frame loop
 * and resets the world at both start and stop.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/data/SharedAssets.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

EngineModule PhysicsModule() {
  EngineModule m;
  m.name = "Physics";
  m.addSteps = [](FrameLoopDescription& loop) {
    // Insertion fails when the named step is absent; the fallback still puts simulation in the
    // phase.
    if (!loop.InsertAfter(FrameLoop::kFixedStep, "Behaviours", {"Simulation", &Physics::Simulate}))
      loop.Insert(FrameLoop::kFixedStep, {"Simulation", &Physics::Simulate});
    // Before the per-frame updates, so they read the interpolated poses.
    if (!loop.InsertBefore(FrameLoop::kUpdate, "Starts", {"Interpolation", &Physics::Interpolate}))
      loop.Insert(FrameLoop::kUpdate, {"Interpolation", &Physics::Interpolate}, 0);
  };
  m.start = [] {
    // Clears any earlier run's world first.
    Physics::Reset();
    RegisterPhysicsKinds();
  };
  m.stop = [] {
    Physics::Reset();
    SharedAssets<PhysicsMaterial>::Clear();
  };
  return m;
}

}  // namespace engine
