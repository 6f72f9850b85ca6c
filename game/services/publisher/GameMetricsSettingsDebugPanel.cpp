#include "game/services/publisher/GameMetricsSettingsDebugPanel.h"

#include "engine/data/Registry.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/StandInJournal.h"

void GameMetricsSettingsDebugPanel::Initialize() {
  const GameMetricsSettings& s = Kestrova::Settings().GameMetricsSettings;
  // A key is never shown in full: its last four characters tell which one it is.
  Set(_gameKey, StandInJournal::Mask(s.AndroidGameKey));
  Set(_secretKeySet, !s.AndroidSecretKey.empty());
}

void GameMetricsSettingsDebugPanel::Register() {
  engine::Kind<GameMetricsSettingsDebugPanel>("GameMetricsSettingsDebugPanel")
      .Field("_gameKey", &GameMetricsSettingsDebugPanel::_gameKey)
      .Field("_secretKeySet", &GameMetricsSettingsDebugPanel::_secretKeySet);
}
