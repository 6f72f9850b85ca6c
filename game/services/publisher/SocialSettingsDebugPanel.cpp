/*
 * Fills the panel's bound fields from the social settings when the panel is initialized; the
 * client token is reduced to a flag, so its text is not handed on.
 */
#include "game/services/publisher/SocialSettingsDebugPanel.h"

#include "engine/data/Registry.h"
#include "game/services/publisher/Kestrova.h"

void SocialSettingsDebugPanel::Initialize() {
  const SocialSdkSettings& s = Kestrova::Settings().SocialSdkSettings;
  Set(_appId, s.SocialAppId());
  Set(_clientTokenSet, !s.SocialClientToken().empty());
}

void SocialSettingsDebugPanel::Register() {
  engine::Kind<SocialSettingsDebugPanel>("SocialSettingsDebugPanel")
      .Field("_appId", &SocialSettingsDebugPanel::_appId)
      .Field("_clientTokenSet", &SocialSettingsDebugPanel::_clientTokenSet);
}
