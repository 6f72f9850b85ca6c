#pragma once
// A one-shot countdown: `StartTimer` (re)starts it, `OnTimerEnd` fires once `time` has passed,
// then it stays idle until started again.
#include "engine/core/Component.h"
#include "engine/data/SceneEvent.h"

namespace Utils {

class Timer : public engine::Component {
 public:
  /// Seconds from the start to `OnTimerEnd`.
  float time = 0;
  engine::SceneEvent OnTimerEnd;

  Timer() = default;
  /// A copy has the designer fields and is idle.
  Timer(const Timer& o) : Component(o), time(o.time), OnTimerEnd(o.OnTimerEnd) {}

  /// Starts the countdown, or restarts it from 0 while it runs.
  void StartTimer() { _timer = 0; }
  bool running() const { return _timer >= 0; }

  void OnFrame() override;

  static void Register();

 private:
  /// Seconds since the start; -1 is idle.
  float _timer = -1;
};

}  // namespace Utils
