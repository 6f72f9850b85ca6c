#pragma once
// The game's static frame scheduler: next-frame callbacks, one-shot delays, repeating intervals
// and a per-frame event, run by one step at the head of the update phase, before every
// object's per-frame update.
#include <cstdint>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

class TimerExtension {
 public:
  /// A callback with its identity (target and function) and optional owner.
  using Action = engine::Delegate<>;

  struct Timer {
    float Time;
    Action Callback;
    bool operator==(const Timer& o) const { return Time == o.Time && Callback == o.Callback; }
  };

  struct IntervalTimer {
    float Time;
    float StartTime;
    Action Callback;
  };

  /// Start-up hook: puts the scheduler's step at the head of the update phase.
  static void Initialize();
  /// Registers `Initialize` as the first start-up hook of the process.
  static void RegisterStartupHook();

  /// Runs `callback` in the next step's next-frame batch (the one after, when called from it).
  static void NextFrame(Action callback);
  /// Runs `callback` once after `seconds` of scaled frame time; 0 or less fires at the first
  /// step that processes it. A callback whose owner is destroyed first is skipped.
  static void Delay(float seconds, Action callback);
  /// Runs `callback` every `seconds` of scaled frame time, at most once per step.
  static void Interval(float seconds, Action callback);
  /// Whole seconds from 1970-01-01 00:00:00 to `dateTime`, as plain calendar readings.
  static int64_t TotalSeconds(const engine::DateTime& dateTime);

  /// Raised once per step, after the delays and intervals.
  static inline engine::Event<> OnUpdate;

  static inline engine::Event<> OnNextFrame;
  static inline engine::Event<> BufferNextFrame;
  static inline std::vector<Timer> Timers;
  static inline std::vector<IntervalTimer> IntervalTimers;
  /// Indices into `Timers` of the delays that fired in the current step.
  static inline std::vector<size_t> RemoveTimers;

  /// The step itself (also reachable for tests through the frame loop).
  static void Step();
  /// Back to the state of a new process (tools and tests that start the engine again).
  static void Reset();

  static constexpr const char* kStepType = "TimerExtension";

 private:
  static inline bool _inNextFrame = false;
};
