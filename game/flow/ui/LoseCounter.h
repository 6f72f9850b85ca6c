#pragma once
// The idle countdown: during a run it counts how long the driver has stood still and, once that
// passes `timeToKill`, raises `restartEvent` (the scene restarts the level on it). The window
// with the seconds left shows from `showTime` seconds before the end, and hides again only when
// the vehicle moves. A driver that is gone, or whose body is gone (it exploded), stands still.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/ScriptableEvent.h"

class LoseCounter : public engine::Component {
 public:
  /// The countdown window.
  engine::Ref<engine::Object> window;
  /// The whole seconds left.
  engine::Ref<engine::Text> textSeconds;
  /// Seconds of standing still after which the level restarts.
  int timeToKill = 5;
  /// Squared speed of the driver above which the vehicle counts as moving.
  float moveThreshold = 0.1f;
  /// The window shows once this many seconds or fewer are left.
  int showTime = 3;
  /// Raised when the time is up.
  engine::Ref<ScriptableEvent> restartEvent;

  /// Seconds since the vehicle last moved.
  float Timer() const { return _timer; }
  /// The seconds the window shows for `left` seconds to go: rounded half to even, at least 1.
  static int SecondsShown(float left);

  void OnLateFrame() override;

  static void Register();

 private:
  float _timer = 0;
};
