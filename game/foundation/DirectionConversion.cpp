/*
 * Converts between quarter-turn indices, one-bit side flags, grid offsets and angles, all resting
 * on the index order Up, Right, Down, Left as 0 to 3.
 */
#include "game/foundation/DirectionConversion.h"

#include <algorithm>
#include <cmath>

DirectionFlags DirectionConversion::ToDirection(IndexDirection index) {
  auto i = static_cast<uint8_t>(index);
  return i > 3 ? DirectionFlags::None : static_cast<DirectionFlags>(1u << i);
}

IndexDirection DirectionConversion::GetRelativeDirection(IndexDirection direction, IndexDirection orientation) {
  // The mask wraps the sum after four quarter turns: Left (3) on a part facing Right (1) gives 4 &
  // 3 = 0, which is Up.
  return static_cast<IndexDirection>(static_cast<uint8_t>(static_cast<uint8_t>(orientation) + static_cast<uint8_t>(direction)) & 3);
}

bool DirectionConversion::Contains(DirectionFlags flags, IndexDirection direction) {
  if (static_cast<uint8_t>(direction) > 3) return false;
  return (flags & ToDirection(direction)) != DirectionFlags::None;
}

IndexDirection DirectionConversion::GetDirection(float angle) {
  if (angle > -45 && angle < 45) return IndexDirection::Up;
  if (angle > -135 && angle < -45) return IndexDirection::Left;
  if (angle > 45 && angle < 135) return IndexDirection::Right;
  return IndexDirection::Down;
}

engine::Vec2i DirectionConversion::GetVector(IndexDirection direction) {
  return Offsets[static_cast<uint8_t>(direction) & 3];
}

float DirectionConversion::SignedAngle(engine::Vec2 reference, engine::Vec2 offset) {
  const float norms = std::sqrt(glm::dot(reference, reference) * glm::dot(offset, offset));
  // The length test avoids dividing by zero, and the clamp keeps a quotient rounded just past 1
  // from turning the arc cosine into NaN.
  const float unsigned_ = norms < 1e-15f ? 0.0f
                                         : std::acos(std::clamp(glm::dot(reference, offset) / norms, -1.0f, 1.0f)) *
                                               57.29578f;
  const float cross = reference.x * offset.y - reference.y * offset.x;
  // From (1,0) to (0,1) the cross product is 1, giving +90; exactly opposite vectors have 0 and
  // give +180.
  return cross >= 0 ? unsigned_ : -unsigned_;
}
