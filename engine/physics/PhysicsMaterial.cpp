/*
 * Combines two surfaces' values under the higher-ranking mode.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

namespace engine {

float CombineMaterialValue(float a, CombineMode ma, float b, CombineMode mb) {
  // Relies on the enum's order: 0.6 Average with 0.05 Multiply gives 0.03.
  switch (std::max(ma, mb)) {
    case CombineMode::Average: return (a + b) * 0.5f;
    case CombineMode::Minimum: return std::min(a, b);
    case CombineMode::Multiply: return a * b;
    case CombineMode::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

}  // namespace engine
