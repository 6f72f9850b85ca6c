#pragma once
// A swinging hammer: a hinge whose spring drives it; each release turns the spring's target
// angle from `startTargetRot` toward `endTargetRot` along the release curve.
#include "engine/core/Ref.h"
#include "game/levels/objects/GameObstaclesTimer.h"

namespace engine {
class HingeJoint;
}

class Hummer : public Game::Obstacles::Timer {
 public:
  /// Spring target angles (degrees) at curve values 0 and 1.
  float startTargetRot = 0;
  float endTargetRot = 0;

  void OnCreate() override;

  static void Register();

 protected:
  void Evaluate(float value) override;

 private:
  engine::Ref<engine::HingeJoint> _joint;
};
