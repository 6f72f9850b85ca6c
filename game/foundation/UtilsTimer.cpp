/*
 * Accumulates frame time up to a limit, raises the designer event and goes idle, and offers the
 * start call to scene data as an operation.
 */
#include "game/foundation/UtilsTimer.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"

namespace Utils {

void Timer::OnFrame() {
  if (_timer < 0) return;
  _timer += engine::Time::deltaTime();
  if (_timer >= time) {
    OnTimerEnd.Invoke();
    _timer = -1;
  }
}

void Timer::Register() {
  engine::Kind<Timer>("Utils.Timer")
      .Field("time", &Timer::time)
      .Field("OnTimerEnd", &Timer::OnTimerEnd)
      .Operation("StartTimer", &Timer::StartTimer);
}

}  // namespace Utils
