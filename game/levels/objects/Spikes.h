#pragma once
// Spikes that slide between two local positions along the release curve.
#include "engine/core/Math.h"
#include "game/levels/objects/GameObstaclesTimer.h"

class Spikes : public Game::Obstacles::Timer {
 public:
  /// Local positions at curve values 0 and 1.
  engine::Vec3 startLocalPos{0};
  engine::Vec3 endLocalPos{0};

  static void Register();

 protected:
  void Evaluate(float value) override;
};
