#pragma once
// The one seedable random generator of the process. Every draw that must follow a seed goes
// through it.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  /// Integer in [minInclusive, maxExclusive); `minInclusive` when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [min, max], both ends included.
  static float Range(float min, float max);
  /// Float in [0, 1].
  static float Value();
  /// A point inside the unit circle (uniform over its area).
  static Vec2 InsideUnitCircle();
  static Vec3 InsideUnitSphere();
  /// The next raw 32 bits.
  static uint32_t Next();
};

}  // namespace engine
