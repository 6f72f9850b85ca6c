#pragma once
// The designer record holding the game's settings, loaded from the resource path
// "GameSettings" on first use and kept until the cached record is gone.
#include "engine/data/Asset.h"
#include "game/flow/GameSettings.h"

class GameSettingsWrapper : public engine::Asset {
 public:
  /// The settings this record holds.
  ::GameSettings gameSettings;

  /// The cached record, loaded again only once it is gone. A missing or unreadable file gives
  /// a record of defaults (one log line, and no new attempt until the record cache is dropped).
  static GameSettingsWrapper& Instance();
  /// `Instance().gameSettings`.
  static const ::GameSettings& GameSettings() { return Instance().gameSettings; }

  static void Register();

  static constexpr const char* kPath = "GameSettings";
};
