/*
 * Turns grid positions into mount angles: the offset from a part to a neighbour becomes a signed
 * angle from straight down, and AxisMount::Of picks the neighbour that decides it. Apply belongs
 * after Of, because it rotates the transform by the stored angle and reads both flags back from
 * the result.
 */
#include "game/vehicle/parts/MountOrientation.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/DirectionConversion.h"
#include "game/vehicle/parts/Part.h"

namespace MountOrientation {

float SignedAngle(engine::Vec2 from, engine::Vec2 to) {
  const float norms = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp; 57.29578
  // turns radians into degrees.
  const float angle = norms < 1e-15f ? 0.0f : std::acos(std::clamp(glm::dot(from, to) / norms, -1.0f, 1.0f)) * 57.29578f;
  const float cross = from.x * to.y - from.y * to.x;
  return cross >= 0 ? angle : -angle;
}

float NeighborAngle(const Part& part, const Part& neighbor) {
  const engine::Vec2i d = neighbor.CellPosition() - part.PrevCheckPosCell();
  // A neighbour to the right gives d = (1, 0): dot 0, cross 1, so +90. One to the left gives -90,
  // one above +180, one below 0.
  return SignedAngle(kDown, engine::Vec2(static_cast<float>(d.x), static_cast<float>(d.y)));
}

AxisMount AxisMount::Of(const Part& part) {
  std::array<Part*, 4> neighbors{};
  int count = 0;
  part.GetNeighborParts(false, neighbors, count);
  AxisMount mount;
  if (count == 1 || count == 2) {
    for (const Part* n : neighbors) {
      if (!n) continue;
      mount.angle = NeighborAngle(part, *n);
      if (count == 1) break;
      // With two neighbours the one beside the part wins over one above or below it.
      const engine::Vec2i d = n->CellPosition() - part.PrevCheckPosCell();
      // For adjacent cells the product is 0 beside the part and 1 above or below it.
      if (std::abs(glm::dot(kDown, engine::Vec2(static_cast<float>(d.x), static_cast<float>(d.y)))) < 0.8f) break;
    }
    mount.orientation = DirectionConversion::GetDirection(mount.angle);
  }
  return mount;
}

void AxisMount::Apply(engine::Transform& transform) {
  transform.SetRotation(engine::math::Euler(0, 0, angle));
  const engine::Vec3 up = transform.up();
  horizontal = std::abs(glm::dot(up, engine::math::kUp)) < 0.5f;
  inverse = glm::dot(up, horizontal ? engine::Vec3(-1, 0, 0) : engine::Vec3(0, -1, 0)) > 0.9f;
}

}  // namespace MountOrientation
