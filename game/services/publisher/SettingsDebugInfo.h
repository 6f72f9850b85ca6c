#pragma once
// The debug panel's settings list: while enabled, one instance of every settings panel
// template, created under `_spawnTransform` and initialised; destroyed when it is disabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SettingsDebugInfo : public engine::Component {
 public:
  // Designer fields
  engine::Ref<engine::Object> _spawnTransform;
  /// Templates whose root carries a settings panel.
  std::vector<engine::Ref<engine::Object>> _debugSettingsPanels;

  void OnEnable() override;
  void OnDisable() override;

  SettingsDebugInfo() = default;
  /// A copy keeps the designer fields; it remembers no instances of its own yet.
  SettingsDebugInfo(const SettingsDebugInfo& o)
      : Component(o), _spawnTransform(o._spawnTransform), _debugSettingsPanels(o._debugSettingsPanels) {}

  static void Register();

 private:
  std::vector<engine::Ref<engine::Object>> _spawned;
};
