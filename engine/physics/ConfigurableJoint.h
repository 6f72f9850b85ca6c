#pragma once
#include "engine/physics/Joint.h"

namespace engine {

enum class JointMotion { Locked, Limited, Free };

/// Each of the three linear and three angular axes of the joint frame (x = `axis`, y =
/// `secondaryAxis`, z their cross product) is locked, limited or free.
class ConfigurableJoint : public Joint {
 public:
  Vec3 secondaryAxis{0, 1, 0};
  JointMotion xMotion = JointMotion::Free;
  JointMotion yMotion = JointMotion::Free;
  JointMotion zMotion = JointMotion::Free;
  JointMotion angularXMotion = JointMotion::Free;
  JointMotion angularYMotion = JointMotion::Free;
  JointMotion angularZMotion = JointMotion::Free;
  /// Distance (m) each limited linear axis may move from the made pose.
  float linearLimit = 0;
  /// deg.
  float lowAngularXLimit = 0;
  float highAngularXLimit = 0;
  /// Symmetric limits (deg); angular Y is kept within 90 degrees by the back end.
  float angularYLimit = 0;
  float angularZLimit = 0;

 protected:
  Kind kind() const override { return Kind::Configurable; }
};

}  // namespace engine
