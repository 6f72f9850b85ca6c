#pragma once
// A full-screen fade on its object's image: from clear to opaque (`Show`) or back
// (`ShowInversed`) over `duration`, raising `onEndEvent` when it ends.
//
// The time since the first fade began is never set back, so only the first fade of a scene's
// life runs over `duration`: a later one ends in its first frame, raising `onEndEvent` at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/foundation/ScriptableEvent.h"

class FadeScreen : public engine::Component {
 public:
  /// Raised when a fade ends (required).
  engine::Ref<ScriptableEvent> onEndEvent;
  /// Seconds of the first fade.
  float duration = 0;

  FadeScreen() = default;
  /// A copy has the designer fields and has not faded yet.
  FadeScreen(const FadeScreen& o) : Component(o), onEndEvent(o.onEndEvent), duration(o.duration) {}

  /// Starts a fade from clear to opaque.
  void Show() {
    _show = true;
    _inverse = false;
  }
  /// Starts a fade from opaque to clear.
  void ShowInversed() {
    _show = true;
    _inverse = true;
  }
  bool showing() const { return _show; }

  void OnCreate() override;
  void OnFrame() override;

  static void Register();

 private:
  /// Seconds since the first fade began.
  float _timer = 0;
  bool _show = false;
  /// The running fade goes from opaque to clear.
  bool _inverse = false;
  engine::Ref<engine::Image> _image;
};
