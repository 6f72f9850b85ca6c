/*
 * Holds a vector mean and a sine wave of engine time.
 */
#include "game/foundation/ArrayExtensions.h"

#include <cmath>

#include "engine/core/Time.h"

engine::Vec3 ArrayExtensions::Average(const std::vector<engine::Vec3>& vectors) {
  engine::Vec3 sum(0);
  for (const auto& v : vectors) sum += v;
  float n = static_cast<float>(vectors.size());
  return engine::Vec3(sum.x / n, sum.y / n, sum.z / n);
}

// Speed is in radians per second, so one full wave takes 2π / speed seconds.
float MathExtension::SinTime(float speed) { return (std::sin(engine::Time::time() * speed) + 1) * 0.5f; }
