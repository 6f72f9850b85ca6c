#include "game/flow/GameSettingsWrapper.h"

#include "engine/data/Registry.h"
#include "game/foundation/CachedRecord.h"

GameSettingsWrapper& GameSettingsWrapper::Instance() {
  return CachedRecord<GameSettingsWrapper>::Get(kPath, "GameSettingsWrapper");
}

void GameSettingsWrapper::Register() {
  engine::Kind<GameSettingsWrapper>("GameSettingsWrapper").Field("GameSettings", &GameSettingsWrapper::gameSettings);
}
