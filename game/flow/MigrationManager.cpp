/*
 * Compares the stored version text with the running one; any difference, a downgrade included,
 * drops the saved level.
 */
#include "game/flow/MigrationManager.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/prefs/Preferences.h"
#include "game/vehicle/construction/SaveManager.h"

void MigrationManager::Initialize() {
  // Read before SetString overwrites the key; afterwards both texts would match and nothing would
  // be deleted.
  const std::string old = engine::Preferences::GetString(kGameVersionKey, "");
  const std::string& version = engine::Application::version();
  engine::Preferences::SetString(kGameVersionKey, version);
  if (old != version) engine::Preferences::DeleteKey(SaveManager::kSavedMainLevel);
}

void MigrationManager::RegisterStartupHook() {
  engine::Application::AddStartupHook(engine::StartupStage::BeforeSceneLoad, 0, "MigrationManager.Initialize",
                                      &MigrationManager::Initialize);
}
