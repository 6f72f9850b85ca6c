#pragma once
// A panel of the debug panel's settings list: it shows some fields of the SDK's "Settings"
// record when initialised. The desktop counts as Android: Android rows are shown, iOS rows are
// left out. Keys and tokens are shown only as set or not set.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/services/publisher/BoolData.h"

class AbstractDebugSettingsPanel : public engine::Component {
 public:
  /// Fills the panel from `Kestrova::Settings()`.
  virtual void Initialize() = 0;

 protected:
  static void Set(const engine::Ref<BoolData>& row, bool value) {
    if (BoolData* b = row.get()) b->SetValue(value);
  }
  static void Set(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
  }
};
