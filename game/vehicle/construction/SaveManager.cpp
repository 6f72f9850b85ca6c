/*
 * Stores a part as two preference entries and finds its template again from them. Save and Load
 * are static, but Load searches the catalogue of the instance that OnCreate published, so it
 * restores nothing before that. It returns the catalogue's template itself, leaving any copying to
 * the caller.
 */
#include "game/vehicle/construction/SaveManager.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/vehicle/parts/Part.h"

void SaveManager::OnCreate() { _instance = this; }

void SaveManager::Save(const std::string& key, const Part* part) {
  if (!part || !part->Type()) {
    engine::Preferences::SetString(key, "");
    return;
  }
  engine::Preferences::SetString(key, part->Type()->path());
  engine::Preferences::SetInt("Level" + key, part->Level);
}

engine::Object* SaveManager::Load(const std::string& key) {
  std::string name = engine::Preferences::GetString(key, "");
  // An empty name counts as a vacant cell, so it gives none without a warning.
  if (name.empty()) return nullptr;
  int level = engine::Preferences::GetInt("Level" + key, 0);
  SaveManager* self = _instance.get();
  const PartType* kind = nullptr;
  // Without an instance the search is skipped and ends in the same warning as an unknown kind.
  if (self)
    for (const auto& t : self->partTypes)
      if (t && t->path() == name) {
        kind = t.get();
        break;
      }
  if (!kind) {
    engine::Log::Warning("SaveManager: '" + key + "' names the part kind '" + name +
                         "', which is not in the catalogue; nothing restored");
    return nullptr;
  }
  const auto& levels = kind->PartLevels();
  // Tested before the cast to size_t, which would turn -1 into a huge index. With 3 templates,
  // levels 0 to 2 pass.
  if (level < 0 || level >= static_cast<int>(levels.size())) {
    engine::Log::Warning("SaveManager: 'Level" + key + "' holds level " + std::to_string(level) + ", outside the " +
                         std::to_string(levels.size()) + " templates of '" + name + "'; nothing restored");
    return nullptr;
  }
  engine::Object* tpl = levels[static_cast<size_t>(level)].get();
  if (!tpl)
    engine::Log::Warning("SaveManager: '" + name + "' has no template for level " + std::to_string(level) + " ('" + key +
                         "'); nothing restored");
  return tpl;
}

void SaveManager::Register() { engine::Kind<SaveManager>("SaveManager").Field("partTypes", &SaveManager::partTypes); }
