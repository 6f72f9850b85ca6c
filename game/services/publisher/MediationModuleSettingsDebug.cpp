/*
 * Fills one row's title and unit texts; an empty reference skips only its own text, so the row
 * works with either one wired.
 */
#include "game/services/publisher/MediationModuleSettingsDebug.h"

#include "engine/data/Registry.h"

void MediationModuleSettingsDebug::Set(const std::string& title, const std::string& unitId) {
  if (engine::Text* t = _title.get()) t->SetText(title);
  if (engine::Text* t = _unitId.get()) t->SetText(unitId);
}

void MediationModuleSettingsDebug::Register() {
  engine::Kind<MediationModuleSettingsDebug>("MediationModuleSettingsDebug")
      .Field("_title", &MediationModuleSettingsDebug::_title)
      .Field("_unitId", &MediationModuleSettingsDebug::_unitId);
}
