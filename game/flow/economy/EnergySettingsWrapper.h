#pragma once
// The designer record holding the energy store's values, loaded from the resource path
// "EnergySettings" on first use and kept until the cached record is gone.
#include "engine/data/Asset.h"
#include "game/flow/economy/EnergySettings.h"

class EnergySettingsWrapper : public engine::Asset {
 public:
  /// The values this record holds.
  EnergySettings settings;

  /// The cached record. A missing or unreadable file gives a record of zeros (one log line, and
  /// no new attempt until the record cache is dropped).
  static EnergySettingsWrapper& Instance();
  /// `Instance().settings`.
  static const EnergySettings& Settings() { return Instance().settings; }

  static void Register();

  static constexpr const char* kPath = "EnergySettings";
};
