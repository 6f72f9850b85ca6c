#pragma once
// One day of the pass window: marked ahead, claimable or claimed, and the designer-bound reward
// steps it runs when claimed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/SceneEvent.h"

class DayReward : public engine::Component {
 public:
  // Designer fields
  int day = 0;
  /// The reward steps (money, tickets, a trail, a skin).
  engine::SceneEvent GetEvent;
  /// Shown while the day is still ahead.
  engine::Ref<engine::Object> back;
  /// Shown once the day is claimed or past.
  engine::Ref<engine::Object> claimed;

  /// Marks itself, and registers with the controller when it is today's unclaimed day.
  void OnCreate() override;

  /// Claims the day: marks it, stores it, runs the reward steps and moves the pass on.
  void Use();

  static void Register();
};
