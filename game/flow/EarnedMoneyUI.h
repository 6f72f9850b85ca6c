#pragma once
// A money label of the level-end screen: with `multipler` 1 the count-up while the stars appear,
// otherwise `multipler` times the amount the screen pays (the reward offer's label).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class EarnedMoneyUI : public engine::Component {
 public:
  /// Composite format with one placeholder.
  std::string format = "{0}";
  float multipler = 1;

  void OnCreate() override;
  void OnFrame() override;

  /// The text for the screen's numbers as they stand.
  std::string CurrentText() const;

  static void Register();

 private:
  engine::Ref<engine::Text> _text;
};
