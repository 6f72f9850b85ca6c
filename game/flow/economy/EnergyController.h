#pragma once
// The energy store: every launch costs one unit; units come back one at a time, one per
// recovery period of real time, up to the maximum, also while the game is closed or in the
// background; a first completion of a level grants a bonus. It is a static service (no scene
// object) whose state lives for the whole process. It runs only when the game settings switch
// energy on; otherwise the energy stays 0, nothing ticks and nothing is stored.
//
// The energy and its operations are inline, so the flow manager spends and grants energy
// through this header alone, without linking the economy module.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/economy/EnergySettings.h"

class EnergyController {
 public:
  /// The current energy, always within [0, MaxEnergy].
  static int Energy() { return _energy; }
  /// Clamps `value` to [0, MaxEnergy]; a change is stored ("LastEnergy") and announced.
  static void SetEnergy(int value) {
    value = std::clamp(value, 0, std::max(0, _settings.MaxEnergy));
    if (value == _energy) return;
    _energy = value;
    engine::Preferences::SetInt(kLastEnergyKey, value);
    OnEnergyChanged.Raise();
  }
  /// Energy - 1.
  static void RemoveEnergy() { AddEnergy(-1); }
  /// Energy + `amount` (the sum cannot wrap round).
  static void AddEnergy(int amount) {
    const int64_t sum = int64_t{_energy} + amount;
    SetEnergy(static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max())));
  }

  /// Raised after every change of the energy.
  static inline engine::Event<> OnEnergyChanged;
  /// Raised every tick while the energy is below the maximum with the seconds left, and with -1
  /// right after a unit was regained.
  static inline engine::Event<float> OnTimerChanged;

  /// The start-up hook, once per process after the first scene is set up: with energy in use it
  /// takes the designer values, restores the stored energy, registers the tick with the frame
  /// scheduler and credits what was regained while the game was closed.
  static void Initialize();
  /// Registers `Initialize` at its start-up moment.
  static void RegisterStartupHook();

  /// The catch-up at start-up: from the stored "LastTime" when it reads as a number, else a full
  /// recovery period.
  static void LoadTime();
  /// Credits `offlineTime` seconds of real time spent without ticks. A negative time (a clock set
  /// back, a daylight-saving change) counts as 0, so it never takes energy away, and the
  /// countdown ends within (0, RecoveryTime]: a unit that fell due while away is regained at once
  /// and the time beyond it carried into the next countdown.
  static void ComputeEnergyOffline(int64_t offlineTime);
  /// Stores `time` (a local reading) as "LastTime" and the countdown, rounded up, as "LastTimer".
  static void SaveTime(const engine::DateTime& time);
  /// The per-frame step (through `TimerExtension::OnUpdate`): saves the time, then counts down.
  static void Tick();

  /// Seconds left until the next unit.
  static float Timer() { return _timer; }
  /// The designer values taken at start-up (all zero while energy is not in use).
  static const EnergySettings& Settings() { return _settings; }
  /// True once `Initialize` has started the store in this process.
  static bool Running() { return _running; }

  /// Back to the state of a new process (tests).
  static void ResetStatics();

  static constexpr const char* kLastEnergyKey = "LastEnergy";
  static constexpr const char* kLastTimeKey = "LastTime";
  static constexpr const char* kLastTimerKey = "LastTimer";

 private:
  /// Focus regained: what passed in the background is caught up from the stored "LastTime"
  /// (the events phase runs before the frame scheduler's step writes it again).
  static void OnFocusChanged(bool focused);
  /// The stored "LastTime" as a number; false when it is absent, empty or unreadable.
  static bool StoredLastTime(int64_t& seconds, bool logUnreadable);
  static int64_t NowSeconds();

  static inline int _energy = 0;
  static inline EnergySettings _settings;
  static inline float _timer = 0;
  static inline bool _timeLoaded = false;
  static inline bool _running = false;
};
