#pragma once
// The designer record holding the gifts' values, loaded from the resource path "GiftSettings"
// on first use and kept until the cached record is gone.
#include "engine/data/Asset.h"
#include "game/flow/economy/GiftSettings.h"

class GiftSettingsWrapper : public engine::Asset {
 public:
  /// The values this record holds.
  GiftSettings settings;

  /// The cached record. A missing or unreadable file gives defaults, which place no gift (one
  /// log line, and no new attempt until the record cache is dropped).
  static GiftSettingsWrapper& Instance();
  /// `Instance().settings`.
  static const GiftSettings& Settings() { return Instance().settings; }

  static void Register();

  static constexpr const char* kPath = "GiftSettings";
};
