#pragma once
// The reload of a full-screen module after a failed load: 2^min(6, failures since the last
// successful load) seconds of game time, so a paused game waits; at most one pending.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class MediationRetry {
 public:
  /// Seconds before the reload after `failures` failed loads in a row: 2, 4, 8, 16, 32, then 64.
  static float DelaySeconds(int failures) { return std::ldexp(1.0f, std::clamp(failures, 0, 6)); }

  /// Stops the pending reload, counts one more failure and schedules `load` on `runner`
  /// (the service component, whose routines stop with it).
  void Failed(engine::Component* runner, std::function<void()> load) {
    _pending.Stop();
    ++_attempt;
    if (runner) _pending = engine::StartRoutine(runner, After(DelaySeconds(_attempt), std::move(load)));
  }
  /// A successful load: the next failure waits 2 seconds again.
  void Succeeded() { _attempt = 0; }
  int attempt() const { return _attempt; }
  bool pending() const { return _pending.running(); }

 private:
  static engine::Routine After(float seconds, std::function<void()> load) {
    co_await engine::WaitSeconds{seconds};
    load();
  }

  int _attempt = 0;
  engine::RoutineHandle _pending;
};
