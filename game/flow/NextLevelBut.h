#pragma once
// A debug button: marks the newest open level completed and reloads the game scene.
#include "engine/core/Component.h"

class NextLevelBut : public engine::Component {
 public:
  /// `GameManager::DebugNextLevel` on the current manager with the stored "MaxLevel".
  void UI_NextLevel();

  static void Register();
};
