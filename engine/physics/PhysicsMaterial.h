#pragma once
// Surface response of a collider. Shared between colliders by pointer; a change is seen by
// every collider using it from the next physics step on.
#include <memory>

namespace engine {

/// How the values of two touching materials combine. When the two sides ask for different
/// modes, the later in this list wins (Maximum over Multiply over Minimum over Average).
enum class CombineMode { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicsMaterial {
  /// Friction coefficient while sliding.
  float dynamicFriction = 0.6f;
  /// Friction coefficient at rest. Kept for designer data; the simulation has one coefficient
  /// per contact and uses the dynamic one, so sliding distances come out as designed.
  float staticFriction = 0.6f;
  /// Restitution, 0 (no bounce) to 1.
  float bounciness = 0.0f;
  CombineMode frictionCombine = CombineMode::Average;
  CombineMode bounceCombine = CombineMode::Average;

  static std::shared_ptr<PhysicsMaterial> Make(float dynamicFriction, float staticFriction, float bounciness,
                                               CombineMode frictionCombine = CombineMode::Average,
                                               CombineMode bounceCombine = CombineMode::Average) {
    return std::make_shared<PhysicsMaterial>(
        PhysicsMaterial{dynamicFriction, staticFriction, bounciness, frictionCombine, bounceCombine});
  }
};

/// The combined value of `a` and `b` under the winning mode of `ma` and `mb`.
float CombineMaterialValue(float a, CombineMode ma, float b, CombineMode mb);

}  // namespace engine
