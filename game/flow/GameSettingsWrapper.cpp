#include "game/flow/GameSettingsWrapper.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"

GameSettingsWrapper& GameSettingsWrapper::Instance() {
  // A fallback standing in for a record of another kind lasts as long as that record's cache.
  if (_wrongKindFallback && !_wrongKindRecord) _instance.Reset();
  if (GameSettingsWrapper* w = _instance.get()) return *w;
  std::string why;
  engine::Asset* asset = engine::Resources::LoadAsset(kPath, &why);
  if (auto* loaded = dynamic_cast<GameSettingsWrapper*>(asset)) {
    _instance = loaded;
    return *loaded;
  }
  if (asset) why = "'" + std::string(kPath) + "' is a " + asset->kindName() + ", not a GameSettingsWrapper";
  engine::Log::Error("GameSettingsWrapper: " + why + "; using default settings");
  // The fallback is kept so the failure is not retried (and logged) at every use: cached under
  // the path when nothing is there, else held here (the path belongs to the other record).
  if (asset) {
    _wrongKindFallback = std::make_unique<GameSettingsWrapper>();
    _wrongKindRecord = asset;
    _instance = _wrongKindFallback.get();
    return *_wrongKindFallback;
  }
  engine::Asset* fallback = engine::Resources::Add(kPath, std::make_unique<GameSettingsWrapper>());
  _instance = static_cast<GameSettingsWrapper*>(fallback);
  return *_instance;
}

void GameSettingsWrapper::Register() {
  engine::Kind<GameSettingsWrapper>("GameSettingsWrapper").Field("GameSettings", &GameSettingsWrapper::gameSettings);
}
