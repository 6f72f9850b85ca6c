#pragma once
// The energy count label: its `format` (two placeholders) applied to the energy and the maximum,
// refreshed while it is switched on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class EnergyTextUI : public engine::Component {
 public:
  /// {0} the energy, {1} the maximum.
  std::string format = "{0}/{1}";

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateText();

  static void Register();

 private:
  /// The label on the same object, found at creation.
  engine::Ref<engine::Text> _text;
};
