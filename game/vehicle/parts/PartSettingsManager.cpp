/*
 * Copies the scene's joint damage table into a static and answers lookups by merge level from that
 * copy. Part::OnStep asks again on every step, so a level outside the table is logged once and
 * then quietly clamped.
 */
#include "game/vehicle/parts/PartSettingsManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"

void PartSettingsManager::OnCreate() {
  PartSettings = partSettings;
  // A new table may cover other levels, so reporting starts afresh with it.
  _reported.clear();
  if (partSettings.empty()) engine::Log::Error("PartSettingsManager: the damage table is empty; joints take no damage");
}

const ::PartSettings* PartSettingsManager::ForLevel(int level) {
  const int n = static_cast<int>(PartSettings.size());
  if (level >= 0 && level < n) return &PartSettings[static_cast<size_t>(level)];
  if (std::find(_reported.begin(), _reported.end(), level) == _reported.end()) {
    _reported.push_back(level);
    engine::Log::Error("PartSettingsManager: no damage entry for level " + std::to_string(level) + " (table of " +
                       std::to_string(n) + ")" + (n ? "; using the nearest entry" : "; no damage"));
  }
  // Must come before the clamp: with no entries, n - 1 would be -1 and turn into a huge index.
  if (n == 0) return nullptr;
  // With three entries, level 5 reads index 2 and level -1 reads index 0.
  return &PartSettings[level < 0 ? 0 : static_cast<size_t>(n - 1)];
}

void PartSettingsManager::Register() {
  engine::Kind<PartSettingsManager>("PartSettingsManager").Field("partSettings", &PartSettingsManager::partSettings);
}
