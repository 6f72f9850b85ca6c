/*
 * Resolves the camera to drive, then either jumps it to its goal or eases it there, depending on
 * snapped_.
 */
#include "engine/render/CameraRig.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {

Camera* CameraRig::Target() const {
  if (Camera* c = camera.get()) return c;
  if (Camera* own = object().GetComponent<Camera>()) return own;
  return Camera::main();
}

void CameraRig::Snap() {
  snapped_ = false;
  UpdateRig(0);
}

void CameraRig::OnLateFrame() { UpdateRig(Time::deltaTime()); }

void CameraRig::UpdateRig(float dt) {
  Camera* cam = Target();
  if (!cam) return;
  // Applied before the follow check, so the field of view is set even with nothing to follow.
  cam->fieldOfView = fieldOfView;
  Object* target = follow.get();
  if (!target) return;
  Transform& t = cam->transform();
  Vec3 goal = target->transform().position() + followOffset;
  if (!snapped_) {
    t.SetPosition(goal);
    // Set only once a target exists, so a snap requested without one happens when it appears.
    snapped_ = true;
    return;
  }
  Vec3 p = t.position();
  for (int k = 0; k < 3; ++k) {
    // Exponential approach: the same path whatever the frame rate.
    float a = damping[k] <= 0 ? 1.0f : 1.0f - std::exp(-dt / damping[k]);
    // With damping 1, a dt of 1 second closes about 63% of the gap.
    p[k] += (goal[k] - p[k]) * a;
  }
  t.SetPosition(p);
}

}  // namespace engine
