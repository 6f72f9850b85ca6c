#pragma once
// A trail reward: its bound operation stores the trail choice.
#include "engine/core/Component.h"

class ParticleReward : public engine::Component {
 public:
  /// The trail this reward gives (an index of the trails pack).
  int particleId = 0;

  /// Stores "ParticleId" = `particleId`.
  void Use();

  static void Register();
};
