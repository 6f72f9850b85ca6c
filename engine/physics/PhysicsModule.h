#pragma once
#include "engine/core/Runtime.h"

namespace engine {

/// Adds the physics steps to the frame loop: "Simulation" after the per-step callbacks of the
/// fixed step, and "Interpolation" before the per-frame updates.
EngineModule PhysicsModule();

}  // namespace engine
