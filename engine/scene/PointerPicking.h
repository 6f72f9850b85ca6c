#pragma once
// The pointer's pick for Input: a ray from the main camera through the pointer against the
// physics colliders. The object told is the hit collider's body's object when the collider
// belongs to a body (a part made of several colliders answers as one), else the collider's.
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class Object;

class PointerPicking {
 public:
  /// Layers a pick ignores on top of the camera's culling mask: "Ignore Raycast".
  static constexpr int kIgnoreRaycastLayer = 2;

  /// The object under `screen` (pixels from the bottom-left), none without a main camera or hit.
  /// Triggers count; the ray reaches the camera's far plane.
  static Object* Pick(Vec2 screen);
  /// Installs `Pick` as Input's picker at start and removes it at stop.
  static EngineModule Module();
};

}  // namespace engine
