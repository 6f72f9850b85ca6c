/*
 * Neighbours found on the build screen decide how the wheel part stands and whether it counts as
 * mounted. `UpdateStateChild` stores that answer in `_activeGrid` and shows or hides the mount to
 * match. `OnGameStart` relies on the last stored answer and does not look for neighbours again.
 */
#include "game/vehicle/parts/WheelPart.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/foundation/DirectionConversion.h"

namespace {
// A wheel's up axis points at the neighbour it hangs on.
constexpr engine::Vec2 kReference{0, 1};
}  // namespace

void WheelPart::SetUp() {
  Part::SetUp();
  engine::Object& root = object();
  // A part without a child has no mount to show or hide; the later visibility step then does
  // nothing.
  _renderer = root.childCount() > 0 ? root.child(0)->GetComponent<engine::Renderer>() : nullptr;
}

void WheelPart::UpdateStateChild() {
  std::array<Part*, 4> neighbors{};
  int count = 0;
  GetNeighborParts(false, neighbors, count);
  if (count == 0) {
    _activeGrid = false;
    transform().SetRotation(engine::Quat(1, 0, 0, 0));
  } else {
    _activeGrid = true;
    float angle = 0;
    for (Part* n : neighbors) {
      // Empty sides are null entries between the found ones, so the loop walks the whole array
      // instead of stopping at `count`.
      if (!n) continue;
      const engine::Vec2 d(n->CellPosition() - PrevCheckPosCell());
      // With neighbours at (-1, 0) and (0, 1), the first has dot 0 and the loop goes on; the
      // second has dot 1, ends it and leaves the angle at 0.
      angle = DirectionConversion::SignedAngle(kReference, d);
      // With several, the first one above or below wins; otherwise the last one present.
      if (count == 1 || std::abs(glm::dot(kReference, d)) > 0.8f) break;
    }
    transform().SetEulerAngles(engine::Vec3(0, 0, angle));
    _orientation = DirectionConversion::GetDirection(angle);
  }
  if (engine::Renderer* mount = _renderer.get()) mount->SetVisible(_activeGrid);
}

void WheelPart::OnGameStart() {
  if (!_activeGrid)
    if (engine::Rigidbody* body = MainBody()) engine::Object::Destroy(body);
  Part::OnGameStart();
}
