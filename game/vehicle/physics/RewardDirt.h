#pragma once
// The switch that turns the soft surfaces' wheel drag off. Creating the component clears it;
// pressing K sets it for good (a development switch kept in the game).
#include "engine/core/Component.h"

class RewardDirt : public engine::Component {
 public:
  /// While set, soft faces still let bodies sink but no longer drag wheels.
  static inline bool Used = false;

  void OnCreate() override;
  void OnFrame() override;

  static void Register();
};
