/*
 * Fills one row's two texts; each is skipped separately when its reference is empty, so a partly
 * wired row still shows the other value.
 */
#include "game/services/publisher/MediationAdapterDataPanel.h"

#include "engine/data/Registry.h"

void MediationAdapterDataPanel::Set(const std::string& name, const std::string& version) {
  if (engine::Text* t = _name.get()) t->SetText(name);
  if (engine::Text* t = _version.get()) t->SetText(version);
}

void MediationAdapterDataPanel::Register() {
  engine::Kind<MediationAdapterDataPanel>("MediationAdapterDataPanel")
      .Field("_name", &MediationAdapterDataPanel::_name)
      .Field("_version", &MediationAdapterDataPanel::_version);
}
