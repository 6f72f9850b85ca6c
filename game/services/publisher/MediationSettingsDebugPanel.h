#pragma once
// A settings panel of the debug panel: the mediation service's settings. Its rows stand one
// below the other in `_list`, which grows by each row's height: whether the SDK key is set,
// one row per kind of advertisement with a unit (rewarded, interstitial, banner, in this
// order), the partner network's app identifier, and one row per adapter of `_adaptersData`.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/services/publisher/AbstractDebugSettingsPanel.h"
#include "game/services/publisher/AdaptersData.h"

class MediationSettingsDebugPanel : public AbstractDebugSettingsPanel {
 public:
  // Designer fields
  engine::Ref<BoolData> _sdkKeySet;
  /// The rows' container; rows are anchored to its top.
  engine::Ref<engine::RectTransform> _list;
  /// Row template with a `MediationModuleSettingsDebug` at its root.
  engine::Ref<engine::Object> _moduleTemplate;
  /// The partner network's row (in `_list`) and its label.
  engine::Ref<engine::Object> _partnerRow;
  engine::Ref<engine::Text> _partnerAppId;
  /// Row template with a `MediationAdapterDataPanel` at its root.
  engine::Ref<engine::Object> _adapterTemplate;
  engine::Ref<AdaptersData> _adaptersData;

  void Initialize() override;

  static void Register();

 private:
  /// A row made from `tpl` at position `index` of the list, or none.
  engine::Object* AddRow(const engine::Ref<engine::Object>& tpl, size_t index);
  /// Places the list's active rows top-down and sizes the list to them.
  void Stack();
};
