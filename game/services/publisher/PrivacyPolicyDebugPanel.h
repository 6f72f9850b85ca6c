#pragma once
// A settings panel of the debug panel: whether the privacy policy is asked for and, when it is,
// its link.
#include "game/services/publisher/AbstractDebugSettingsPanel.h"

class PrivacyPolicyDebugPanel : public AbstractDebugSettingsPanel {
 public:
  // Designer fields
  engine::Ref<BoolData> _isPrivacyPolicyEnabled;
  /// The link row, shown only while the policy is enabled.
  engine::Ref<engine::Object> _linkRow;
  engine::Ref<engine::Text> _link;

  void Initialize() override;

  static void Register();
};
