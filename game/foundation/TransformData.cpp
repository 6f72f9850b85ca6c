#include "game/foundation/TransformData.h"

namespace DataExtension {

engine::Quat TransformData::Rotation() const {
  // The degree factor is the designer tools' own 0.017453292, not the exact constant.
  constexpr float kDeg = 0.017453292f;
  engine::Quat qx = glm::angleAxis(Euler.x * kDeg, engine::math::kRight);
  engine::Quat qy = glm::angleAxis(Euler.y * kDeg, engine::math::kUp);
  engine::Quat qz = glm::angleAxis(Euler.z * kDeg, engine::math::kForward);
  return qy * qx * qz;
}

engine::Mat4 TransformData::Matrix() const { return engine::math::TRS(Position, Rotation(), Scale); }

}  // namespace DataExtension
