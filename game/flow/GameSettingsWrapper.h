#pragma once
// The designer record holding the game's settings, loaded from the resource path
// "GameSettings" on first use and kept until the cached record is gone. Inline in its header, so
// the economy (below the flow module) reads the settings without linking it.
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Asset.h"
#include "engine/data/CachedRecord.h"
#include "game/flow/GameSettings.h"

class GameSettingsWrapper : public engine::Asset {
 public:
  /// The settings this record holds.
  ::GameSettings gameSettings;

  /// The cached record, loaded again only once it is gone. A missing or unreadable file gives
  /// a record of defaults (one log line, and no new attempt until the record cache is dropped).
  static GameSettingsWrapper& Instance() {
    static engine::CachedRecord<GameSettingsWrapper> record(kPath, "GameSettingsWrapper");
    return record.Get([](const std::string& why) {
      engine::Log::Error("GameSettingsWrapper: " + why + "; using default settings");
    });
  }
  /// `Instance().gameSettings`.
  static const ::GameSettings& GameSettings() { return Instance().gameSettings; }

  static void Register();

  static constexpr const char* kPath = "GameSettings";
};
