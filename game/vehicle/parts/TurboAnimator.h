#pragma once
// Spins a thrust part's rotor: every frame the hinge on its own object drives at the part's RPM
// times `multiple` (deg/s), its motor force and free-spin setting kept.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/HingeJoint.h"
#include "game/vehicle/parts/IRPMProvider.h"

class TurboAnimator : public engine::Component {
 public:
  // --- Designer fields ---
  /// Hinge speed (deg/s) at RPM 1.
  float multiple = 1;

  TurboAnimator() = default;
  /// A copy keeps the designer field and finds its provider and hinge at its own creation.
  TurboAnimator(const TurboAnimator& other) : engine::Component(other), multiple(other.multiple) {}

  /// The provider read every frame; none when none was found or it is destroyed (RPM 0 then).
  IRPMProvider* Provider() const { return _rpm.get(); }
  engine::HingeJoint* Joint() const { return _joint.get(); }

  void OnCreate() override;
  void OnFrame() override;

  static void Register();

 private:
  RPMProviderRef _rpm;
  engine::Ref<engine::HingeJoint> _joint;
};
