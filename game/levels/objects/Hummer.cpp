#include "game/levels/objects/Hummer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/physics/HingeJoint.h"

void Hummer::OnCreate() {
  // The base step applies the first wait's `offset`; without it this hammer would start its cycle
  // early.
  Timer::OnCreate();
  _joint = object().GetComponent<engine::HingeJoint>();
  if (!_joint) engine::Log::Warning("Hummer on '" + object().name() + "': no HingeJoint to swing");
}

// From -30 to 60 degrees, a value of 0.5 sets the target to 15. Curve values outside 0..1 are
// clamped, so the target never leaves the two designed angles.
void Hummer::Evaluate(float value) {
  engine::HingeJoint* joint = _joint.get();
  if (!joint) return;
  // Only the target moves; the spring's strength and damper stay as designed.
  engine::JointSpring spring = joint->spring;
  spring.targetPosition = startTargetRot + engine::math::Clamp01(value) * (endTargetRot - startTargetRot);
  joint->spring = spring;
}

void Hummer::Register() {
  engine::Kind<Hummer>("Hummer")
      .Base<Game::Obstacles::Timer>()
      .Field("startTargetRot", &Hummer::startTargetRot)
      .Field("endTargetRot", &Hummer::endTargetRot);
}
