#pragma once
// A settings panel of the debug panel: the social service's app identifier and whether its client
// token is set.
#include "game/services/publisher/AbstractDebugSettingsPanel.h"

class SocialSettingsDebugPanel : public AbstractDebugSettingsPanel {
 public:
  // Designer fields
  engine::Ref<engine::Text> _appId;
  engine::Ref<BoolData> _clientTokenSet;

  void Initialize() override;

  static void Register();
};
