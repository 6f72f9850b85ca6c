#pragma once
// Marks its tab button selected when first shown (the tab the panel opens on).
#include "engine/core/Component.h"

class SelectButton : public engine::Component {
 public:
  void OnStart() override;

  static void Register();
};
