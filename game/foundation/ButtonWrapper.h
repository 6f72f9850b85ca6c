#pragma once
// Guards a designer-bound action against repeated presses (at most one every two frames) and,
// on the first level, against presses in the first 10 frames after it is first switched on.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/SceneEvent.h"

class ButtonWrapper : public engine::Component {
 public:
  /// The guarded action.
  engine::SceneEvent use;

  ButtonWrapper() = default;
  /// A copy has the designer fields and is blocked, as at creation.
  ButtonWrapper(const ButtonWrapper& o) : Component(o), use(o.use) {}

  /// The press handler, bound to a button's click. A press accepted in frame N ignores presses
  /// in frames N and N + 1; the guard opens in the scheduler step of frame N + 2.
  void UI_Do();

  void OnEnable() override;

  bool blocked() const { return _blocked; }

  static void Register();

  /// Frames the first level waits after the switch-on before presses count.
  static constexpr int kFirstLevelWaitFrames = 10;

 private:
  engine::Routine OpenAfterWait();

  /// Presses are ignored while set; set from creation until the first switch-on opens it.
  bool _blocked = true;
};
