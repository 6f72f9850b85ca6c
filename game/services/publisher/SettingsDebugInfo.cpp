/*
 * Fills the debug panel's settings list with fresh copies on enable and removes them on disable.
 * The _spawned list links the two steps, so a panel can be opened repeatedly without piling up
 * copies.
 */
#include "game/services/publisher/SettingsDebugInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/services/publisher/AbstractDebugSettingsPanel.h"

void SettingsDebugInfo::OnEnable() {
  engine::Object* parent = _spawnTransform.get();
  // Without a designer-set parent the panels go under this component's own object.
  if (!parent) parent = &object();
  for (const engine::Ref<engine::Object>& tpl : _debugSettingsPanels) {
    const engine::Object* original = tpl.get();
    if (!original) continue;
    engine::Object* copy = engine::Object::Instantiate(*original, parent);
    // Remembered before the panel check, so a copy that only earns the warning is destroyed on
    // disable as well.
    _spawned.emplace_back(copy);
    if (auto* panel = copy->GetComponent<AbstractDebugSettingsPanel>())
      panel->Initialize();
    else
      engine::Log::Warning("SettingsDebugInfo: template '" + original->name() + "' has no settings panel at its root");
  }
}

void SettingsDebugInfo::OnDisable() {
  // A copy may already have been destroyed elsewhere, in which case its reference is empty and is
  // skipped.
  for (const engine::Ref<engine::Object>& spawned : _spawned)
    if (engine::Object* o = spawned.get()) engine::Object::Destroy(o);
  _spawned.clear();
}

void SettingsDebugInfo::Register() {
  engine::Kind<SettingsDebugInfo>("SettingsDebugInfo")
      .Field("_spawnTransform", &SettingsDebugInfo::_spawnTransform)
      .Field("_debugSettingsPanels", &SettingsDebugInfo::_debugSettingsPanels);
}
