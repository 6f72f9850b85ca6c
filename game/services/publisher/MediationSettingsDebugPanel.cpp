/*
 * Fills the debug panel's mediation page from the SDK settings, cloning rows from two templates.
 * Initialize writes the fixed labels, inserts the module rows before the partner row, appends the
 * adapter rows and then calls Stack. Rows are placed purely by their sibling order under `_list`,
 * so Stack has to run after the last row is in.
 */
#include "game/services/publisher/MediationSettingsDebugPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/MediationAdapterDataPanel.h"
#include "game/services/publisher/MediationModuleSettingsDebug.h"

void MediationSettingsDebugPanel::Initialize() {
  const MediationSdkSettings& s = Kestrova::Settings().MediationSdkSettings;
  Set(_sdkKeySet, !s.SdkKey.empty());
  Set(_partnerAppId, s.PartnerNetworkSettings.PartnerNetworkAndroidAppId);
  engine::RectTransform* list = _list.get();
  if (!list) {
    engine::Log::Warning("MediationSettingsDebugPanel on '" + object().name() +
                         "': no _list; no module or adapter rows");
    return;
  }
  // Module rows go before the partner row, adapter rows after it.
  engine::Object* partner = _partnerRow.get();
  // A row inserted at the partner row's index pushes that row down by one: with the partner at 1,
  // three module rows land at 1, 2 and 3 and the partner ends at 4. When the partner row is unset
  // or not a direct child of the list, module rows go to the end instead.
  size_t at = partner && partner->parent() == &list->object() ? partner->siblingIndex() : list->object().childCount();
  for (AdType kind : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner}) {
    const AdModuleSettings* unit = s.GetAdModuleSettingsForAdType(kind);
    // A kind without a unit is skipped before `at` advances, so it leaves no gap.
    if (!unit) continue;
    if (engine::Object* row = AddRow(_moduleTemplate, at++))
      if (auto* view = row->GetComponent<MediationModuleSettingsDebug>())
        view->Set(AdTypeName(kind), unit->AndroidModuleId);
  }
  if (const AdaptersData* adapters = _adaptersData.get())
    for (const AdapterData& adapter : adapters->Adapters)
      if (engine::Object* row = AddRow(_adapterTemplate, list->object().childCount()))
        if (auto* view = row->GetComponent<MediationAdapterDataPanel>()) view->Set(adapter.Name, adapter.Version);
  Stack();
}

// Needs a resolved `_list`, which Initialize checks before its first call. An unset template gives
// null, and callers then skip the row.
engine::Object* MediationSettingsDebugPanel::AddRow(const engine::Ref<engine::Object>& tpl, size_t index) {
  const engine::Object* original = tpl.get();
  if (!original) return nullptr;
  engine::Object* row = engine::Object::Instantiate(*original, &_list->object());
  row->SetSiblingIndex(index);
  return row;
}

// Keeps a running height: active rows of 40 and 30 get y offsets 0 and -40, and the list becomes
// 70 high. Inactive children and those without a RectTransform take no space. Needs a resolved
// `_list`.
void MediationSettingsDebugPanel::Stack() {
  engine::RectTransform* list = _list.get();
  float height = 0;
  for (size_t i = 0; i < list->object().childCount(); ++i) {
    engine::Object* child = list->object().child(i);
    auto* rect = child->activeSelf() ? child->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    // Anchors along the top edge and a pivot at the row's top centre make the offset below run
    // from the list's top to the row's top.
    rect->anchorMin = engine::Vec2(0, 1);
    rect->anchorMax = engine::Vec2(1, 1);
    rect->pivot = engine::Vec2(0.5f, 1);
    rect->anchoredPosition = engine::Vec2(0, -height);
    rect->Reanchor();
    height += rect->sizeDelta.y;
  }
  list->SetSizeDelta(engine::Vec2(list->sizeDelta.x, height));
}

void MediationSettingsDebugPanel::Register() {
  engine::Kind<MediationSettingsDebugPanel>("MediationSettingsDebugPanel")
      .Field("_sdkKeySet", &MediationSettingsDebugPanel::_sdkKeySet)
      .Field("_list", &MediationSettingsDebugPanel::_list)
      .Field("_moduleTemplate", &MediationSettingsDebugPanel::_moduleTemplate)
      .Field("_partnerRow", &MediationSettingsDebugPanel::_partnerRow)
      .Field("_partnerAppId", &MediationSettingsDebugPanel::_partnerAppId)
      .Field("_adapterTemplate", &MediationSettingsDebugPanel::_adapterTemplate)
      .Field("_adaptersData", &MediationSettingsDebugPanel::_adaptersData);
}
