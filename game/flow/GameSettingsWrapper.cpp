/*
 * Binds the record's single data field, "GameSettings", to the whole nested struct.
 */
#include "game/flow/GameSettingsWrapper.h"

#include "engine/data/Registry.h"

void GameSettingsWrapper::Register() {
  engine::Kind<GameSettingsWrapper>("GameSettingsWrapper").Field("GameSettings", &GameSettingsWrapper::gameSettings);
}
