/*
 * Finds the object under a screen point by casting a ray from the main camera, and offers that
 * lookup to the input system from module start until stop.
 */
#include "engine/scene/PointerPicking.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace engine {

Object* PointerPicking::Pick(Vec2 screen) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  const Ray ray = cam->ScreenPointToRay(screen);
  // Clears just the ignored layer's bit; layers the camera does not draw cannot be picked either.
  const uint32_t mask = cam->cullingMask & ~(1u << kIgnoreRaycastLayer);
  auto hit = Physics::Raycast(ray.origin, ray.direction, cam->farClipPlane, mask, QueryTriggers::Collide);
  if (!hit) return nullptr;
  // The body comes first, so hitting any of its colliders picks the same object.
  if (hit->rigidbody) return &hit->rigidbody->object();
  return hit->collider ? &hit->collider->object() : nullptr;
}

EngineModule PointerPicking::Module() {
  EngineModule m;
  m.name = "Pointer picking";
  m.start = [] { Input::SetPicker(&PointerPicking::Pick); };
  m.stop = [] { Input::SetPicker(nullptr); };
  return m;
}

}  // namespace engine
