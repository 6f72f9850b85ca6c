/*
 * Hands out one shared settings record and describes it to the registry.
 */
#include "game/flow/economy/EnergySettingsWrapper.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/CachedRecord.h"
#include "engine/data/Registry.h"

// The function-local static builds the cache on the first call and later calls reuse it; the
// handler only logs why a load failed.
EnergySettingsWrapper& EnergySettingsWrapper::Instance() {
  static engine::CachedRecord<EnergySettingsWrapper> record(kPath, "EnergySettingsWrapper");
  return record.Get([](const std::string& why) {
    engine::Log::Error("EnergySettingsWrapper: " + why + "; using zero energy settings");
  });
}

void EnergySettingsWrapper::Register() {
  engine::Kind<EnergySettingsWrapper>("EnergySettingsWrapper").Field("Settings", &EnergySettingsWrapper::settings);
}
