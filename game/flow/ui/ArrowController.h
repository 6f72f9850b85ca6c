#pragma once
// Scene-bound forwarder to the tutorial hand: scene events show, move and hide the hand at
// designer-set targets.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class ArrowController : public engine::Component {
 public:
  engine::Ref<engine::Object> target;
  engine::Ref<engine::Object> targetTwo;
  bool animateClick = false;

  /// Shows the hand at `tar`.
  void ShowAt(engine::Object* tar);
  /// Shows the hand at `target`.
  void Show();
  /// Loops the hand from `target` to `targetTwo`.
  void Move();
  void Hide();

  static void Register();
};
