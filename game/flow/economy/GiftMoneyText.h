#pragma once
// An amount label of the gift window: `format` applied to `rewardX` times the gift's amount,
// kept up to date while switched on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class GiftMoneyText : public engine::Component {
 public:
  /// Composite format with one placeholder ("+{0}").
  std::string format = "{0}";
  int rewardX = 1;

  void OnEnable() override;
  void OnDisable() override;

  void Refresh();

  static void Register();

 private:
  engine::Ref<engine::Text> _text;
};
