/*
 * Keeps the last mount found by UpdateStateChild and takes both the pose and the sign of the
 * thrust from it, so the two agree.
 */
#include "game/vehicle/parts/PropellerPart.h"


engine::Vec3 PropellerPart::GetForceDir() const {
  const engine::Vec3 up = transform().up();
  return _mount.inverse ? -up : up;
}

void PropellerPart::UpdateStateChild() {
  _mount = MountOrientation::AxisMount::Of(*this);
  _mount.Apply(transform());
  _orientation = _mount.orientation;
}
