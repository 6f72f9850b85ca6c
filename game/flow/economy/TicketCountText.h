#pragma once
// A label that shows how many tickets are left, while it is switched on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class TicketCountText : public engine::Component {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The label shows the count in decimal digits.
  void Refresh();

  static void Register();

 private:
  /// The text label on its own object, found at creation.
  engine::Ref<engine::Text> _text;
};
