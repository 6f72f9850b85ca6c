#pragma once
// The contact table of one soft-surface collider, kept by value in the controller's registry.
#include <vector>

struct CustomCollider {
  /// Dynamic friction given to contacts on soft faces.
  float Friction = 0;
  /// Surface drag of soft faces: what a wheel touching one gets as its drag factor.
  float BreakForce = 0;
  /// One entry per triangle of the collider's mesh: 0 or more marks a soft face, −1 an ordinary
  /// one. Only the sign is read: every soft-face contact gets a maximum impulse of 0.
  std::vector<float> MaxImpulses;
  /// One entry per triangle: 0 or more is the wheel coupling on it, −1 leaves the coupling alone.
  std::vector<float> WheelCoupling;
};
