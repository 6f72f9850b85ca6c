#pragma once
// Hands the launch and the level's end on to designer-bound scene events.
#include "engine/core/Component.h"
#include "engine/data/SceneEvent.h"

class GameStartHandler : public engine::Component {
 public:
  /// Raised at every launch.
  engine::SceneEvent OnGameStart;
  /// Raised when the level ends (the stars are not passed on).
  engine::SceneEvent OnLevelEnd;

  // The flow manager clears both events when it is torn down, and a subscription dies with this
  // component, so it never unsubscribes.
  void OnCreate() override;

  static void Register();

 private:
  void GameStarted();
  void LevelEnded(int stars);
};
