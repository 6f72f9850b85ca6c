#pragma once
// The level-end screen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class EndLevelUI : public engine::Component {
 public:
  /// Raised when the player leaves the screen; the flow manager moves to the next level on it.
  static inline engine::Event<> OnNextLevel;
  /// Raised once per newly earned star when its animation has played.
  static inline engine::Event<> OnStarPlaced;

  /// Leaves the screen: the promised amount is no longer pending ("AddedMoney" = 0), then
  /// `OnNextLevel` is raised.
  void NextLevel();

  /// The screen drops every listener of `OnNextLevel` when it goes.
  void OnTeardown() override { OnNextLevel.Clear(); }

  static void Register();

  static constexpr const char* kAddedMoneyKey = "AddedMoney";
};
