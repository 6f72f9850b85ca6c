/*
 * The drive value sets a drag share that the physics step turns into a brake force and the frame
 * update into a canopy shape, while the mount found on the build screen decides which way the drag
 * points.
 */
#include "game/vehicle/parts/UmbrellaPart.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"

UmbrellaPart::UmbrellaPart(const UmbrellaPart& other)
    : Part(other),
      IRPMHandler(other),
      ICompositePart(other),
      renderer(other.renderer),
      brakeForce(other.brakeForce) {}

void UmbrellaPart::Fire(float amount, bool) { _control = 1 - amount; }

engine::Vec3 UmbrellaPart::DragDirection() const {
  const engine::Vec3 up = transform().up();
  return _mount.inverse ? up : -up;
}

engine::Vec3 UmbrellaPart::DragForce(engine::Vec3 direction, engine::Vec3 velocity, float control, float brakeForce) {
  const float speed = glm::length(velocity);
  // A body at rest gets a zero heading, which avoids a division by zero and makes the drag zero.
  const engine::Vec3 heading = speed > kMinSpeed ? velocity / speed : engine::Vec3(0);
  // Falling at 10 m/s against an upward `direction` gives 1, so control 1 and `brakeForce` 2 yield
  // 20 N upwards. Moving sideways or along `direction` gives 0: the drag never speeds the body up.
  const float against = std::clamp(-glm::dot(direction, heading), 0.0f, 1.0f);
  return direction * (speed * against * control * brakeForce);
}

void UmbrellaPart::FixedUpdateInGame() {
  if (engine::Rigidbody* body = MainBody())
    body->AddForce(DragForce(DragDirection(), body->velocity(), _control, brakeForce), engine::ForceMode::Force);
}

void UmbrellaPart::UpdateInGame() {
  if (engine::SkinnedMeshRenderer* canopy = renderer.get()) canopy->SetBlendShapeWeight(0, (1 - _control) * 100);
}

void UmbrellaPart::UpdateStateChild() {
  _mount = MountOrientation::AxisMount::Of(*this);
  _mount.Apply(transform());
  _orientation = _mount.orientation;
}
