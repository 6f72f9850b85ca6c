#include "game/flow/GameSettingsWrapper.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/CachedRecord.h"
#include "engine/data/Registry.h"

GameSettingsWrapper& GameSettingsWrapper::Instance() {
  static engine::CachedRecord<GameSettingsWrapper> record(kPath, "GameSettingsWrapper");
  return record.Get([](const std::string& why) {
    engine::Log::Error("GameSettingsWrapper: " + why + "; using default settings");
  });
}

void GameSettingsWrapper::Register() {
  engine::Kind<GameSettingsWrapper>("GameSettingsWrapper").Field("GameSettings", &GameSettingsWrapper::gameSettings);
}
