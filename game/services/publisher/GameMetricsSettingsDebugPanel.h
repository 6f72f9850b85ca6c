#pragma once
// A settings panel of the debug panel: the game-analytics service's game key (masked) and whether
// its secret key is set.
#include "game/services/publisher/AbstractDebugSettingsPanel.h"

class GameMetricsSettingsDebugPanel : public AbstractDebugSettingsPanel {
 public:
  // Designer fields
  engine::Ref<engine::Text> _gameKey;
  engine::Ref<BoolData> _secretKeySet;

  void Initialize() override;

  static void Register();
};
