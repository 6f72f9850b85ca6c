#pragma once
// The level number label of the build screen: `format` with the current level's number.
//
// It reads the level at its first frame, not at creation: the label is created when the flow
// manager switches the build screen on, which happens before the started level becomes the
// current one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class LevelTextUI : public engine::Component {
 public:
  /// Composite format; the level number (index + 1) is its only argument.
  std::string format = "{0}";

  void OnCreate() override;
  void OnStart() override;

  static void Register();

 private:
  engine::Ref<engine::Text> _text;
};
