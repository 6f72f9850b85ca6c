/*
 * Draws integers, floats and points from one Mersenne Twister shared by the whole process. All
 * draws pass through Next(), so the number and order of earlier calls decide what a later call
 * returns.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {
std::mt19937& Gen() {
  static std::mt19937 g(12345u);
  return g;
}
}  // namespace

void Random::InitState(uint32_t seed) { Gen().seed(seed); }

uint32_t Random::Next() { return static_cast<uint32_t>(Gen()()); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw uniform for spans that do not divide 2^32.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  // With a span of 10 the limit is 4294967290, so the six highest raw values are redrawn.
  uint64_t r;
  do r = Next(); while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() { return static_cast<float>(Next() & 0x7FFFFF) / static_cast<float>(0x7FFFFF); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Random::InsideUnitCircle() {
  float a = Value() * 2 * math::kPi;
  // Area grows with the square of the radius; without the root, points would crowd the centre.
  float r = std::sqrt(Value());
  return Vec2(std::cos(a) * r, std::sin(a) * r);
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1) return p;
  }
}

}  // namespace engine
