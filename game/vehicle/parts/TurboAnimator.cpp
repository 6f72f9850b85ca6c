/*
 * Spins a hinge joint by setting its motor's target velocity from the drive value above it each
 * frame.
 */
#include "game/vehicle/parts/TurboAnimator.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"

void TurboAnimator::OnCreate() {
  _rpm = RPMProviderRef::FindInParents(object());
  _joint = object().GetComponent<engine::HingeJoint>();
  if (!_joint) engine::Log::Warning("TurboAnimator on '" + object().name() + "': no hinge joint; nothing spins");
}

void TurboAnimator::OnFrame() {
  engine::HingeJoint* joint = _joint.get();
  if (!joint) return;
  // Edits a copy and writes it back whole, so the other motor settings survive.
  engine::JointMotor motor = joint->motor;
  // Not clamped: with multiple at 200, an RPM of 0.5 gives 100, and a negative multiple reverses
  // the spin.
  motor.targetVelocity = _rpm.RPM() * multiple;
  joint->motor = motor;
}

void TurboAnimator::Register() { engine::Kind<TurboAnimator>("TurboAnimator").Field("multiple", &TurboAnimator::multiple); }
