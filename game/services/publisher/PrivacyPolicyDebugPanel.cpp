/*
 * Copies the privacy-policy settings into the panel's labels when it is initialized; later changes
 * to the settings show only after another Initialize.
 */
#include "game/services/publisher/PrivacyPolicyDebugPanel.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/services/publisher/Kestrova.h"

void PrivacyPolicyDebugPanel::Initialize() {
  const PrivacyPolicySettings& s = Kestrova::Settings().PrivacyPolicySettings;
  Set(_isPrivacyPolicyEnabled, s.IsPrivacyPolicyEnabled);
  if (engine::Object* row = _linkRow.get()) row->SetActive(s.IsPrivacyPolicyEnabled);
  // While the policy is disabled the label keeps its earlier text, which the hidden link row is
  // meant to cover.
  if (s.IsPrivacyPolicyEnabled) Set(_link, s.AndroidPrivacyPolicyLink);
}

void PrivacyPolicyDebugPanel::Register() {
  engine::Kind<PrivacyPolicyDebugPanel>("PrivacyPolicyDebugPanel")
      .Field("_isPrivacyPolicyEnabled", &PrivacyPolicyDebugPanel::_isPrivacyPolicyEnabled)
      .Field("_linkRow", &PrivacyPolicyDebugPanel::_linkRow)
      .Field("_link", &PrivacyPolicyDebugPanel::_link);
}
