#pragma once
// A hint shown only after repeated losses: its object switches itself off while the current
// level has been lost fewer than `loseCount` times ("Lose{level}").
#include "engine/core/Component.h"

class LevelFailedHandler : public engine::Component {
 public:
  /// Losses of the level from which on the object stays; 0: always.
  int loseCount = 0;

  static constexpr const char* kLoseKeyFormat = "Lose{0}";

  void OnEnable() override;

  static void Register();
};
