#pragma once
#include "engine/physics/Joint.h"

namespace engine {

struct JointMotor {
  /// deg/s about the hinge axis.
  float targetVelocity = 0;
  /// Largest torque the motor may use (N·m).
  float force = 0;
  /// The motor only drives, never brakes: above the target speed the hinge turns freely.
  bool freeSpin = false;
};

struct JointSpring {
  /// N·m per radian of deviation.
  float spring = 0;
  /// N·m per rad/s.
  float damper = 0;
  /// deg.
  float targetPosition = 0;
};

struct JointLimits {
  /// deg, relative to the angle at which the joint was made.
  float min = 0;
  float max = 0;
  float bounciness = 0;
};

/// Turns about `axis` through `anchor`; the angle is 0 in the pose the joint was made in.
class HingeJoint : public Joint {
 public:
  bool useMotor = false;
  JointMotor motor;
  bool useSpring = false;
  JointSpring spring;
  bool useLimits = false;
  JointLimits limits;

  /// deg, relative to the pose at creation.
  float angle() const;
  /// deg/s about the axis.
  float velocity() const;

 protected:
  Kind kind() const override { return Kind::Hinge; }
};

}  // namespace engine
