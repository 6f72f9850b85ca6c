/*
 * Looks up gift amounts and hands out the one shared record that holds them.
 */
#include "game/flow/economy/GiftSettingsWrapper.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/CachedRecord.h"
#include "engine/data/Registry.h"

int GiftSettings::GetMoneyReward(int levelId) const {
  // Guards the division by zero and a clamp whose upper bound would be -1.
  if (MoneyRewards.empty() || PlaceBetweenLevel <= 0) return 0;
  // With a gift every 5 levels and 3 entries, level 10 gives index 1, while level 25 gives 4 and
  // is clamped to 2.
  const int index = std::clamp(levelId / PlaceBetweenLevel - 1, 0, static_cast<int>(MoneyRewards.size()) - 1);
  return MoneyRewards[static_cast<size_t>(index)];
}

GiftSettingsWrapper& GiftSettingsWrapper::Instance() {
  static engine::CachedRecord<GiftSettingsWrapper> record(kPath, "GiftSettingsWrapper");
  return record.Get([](const std::string& why) { engine::Log::Error("GiftSettingsWrapper: " + why + "; no gifts are placed"); });
}

void GiftSettingsWrapper::Register() {
  engine::Kind<GiftSettingsWrapper>("GiftSettingsWrapper").Field("Settings", &GiftSettingsWrapper::settings);
}
