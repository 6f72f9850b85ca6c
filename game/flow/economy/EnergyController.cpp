/*
 * Keeps energy and its countdown in process-wide statics and mirrors them in preferences.
 * Initialize restores the energy, hooks Tick and the focus handler, then credits the time since
 * the last stored reading. From then on Tick counts down frame by frame, while OnFocusChanged
 * sends longer gaps through the same catch-up as start-up.
 */
#include "game/flow/economy/EnergyController.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameSettingsWrapper.h"
#include "game/flow/economy/EnergySettingsWrapper.h"
#include "game/foundation/TimerExtension.h"

using engine::Preferences;

namespace {

// A designer value that cannot be used as it stands is replaced, with one line naming it.
int NotNegative(int value, const char* field) {
  if (value >= 0) return value;
  engine::Log::Warning(std::string("EnergySettings: field '") + field + "' is " + std::to_string(value) + "; using 0");
  return 0;
}

}  // namespace

void EnergyController::Initialize() {
  if (!GameSettingsWrapper::GameSettings().useEnergy) return;
  // Once per process: a second start would tick twice per frame.
  if (_running) return;
  _running = true;
  const EnergySettings& designer = EnergySettingsWrapper::Settings();
  _settings = designer;
  _settings.MaxEnergy = NotNegative(designer.MaxEnergy, "MaxEnergy");
  _settings.RecoveryTime = NotNegative(designer.RecoveryTime, "RecoveryTime");
  // Needs _settings filled first, because SetEnergy clamps to its MaxEnergy, which is 0 until
  // then. LoadTime follows, so offline gains add to the restored value.
  SetEnergy(Preferences::GetInt(kLastEnergyKey, _settings.DefaultEnergyCount));
  TimerExtension::OnUpdate.Add(&EnergyController::Tick);
  engine::Application::OnFocusChanged().Add(&EnergyController::OnFocusChanged);
  LoadTime();
}

void EnergyController::RegisterStartupHook() {
  engine::Application::AddStartupHook(engine::StartupStage::AfterSceneLoad, 0, "EnergyController.Initialize",
                                      &EnergyController::Initialize);
}

int64_t EnergyController::NowSeconds() { return TimerExtension::TotalSeconds(engine::Clock::Current().Now()); }

bool EnergyController::StoredLastTime(int64_t& seconds, bool logUnreadable) {
  const std::string text = Preferences::GetString(kLastTimeKey, "");
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
  // The whole text must be digits: "12a" stops early and is refused. The caller may use `seconds`
  // only when this returns true.
  if (ec == std::errc() && ptr == end) return true;
  if (logUnreadable)
    engine::Log::Warning(std::string("EnergyController: stored \"") + kLastTimeKey + "\" '" + text +
                         "' is not a number; a full recovery period starts");
  return false;
}

void EnergyController::LoadTime() {
  int64_t last = 0;
  if (StoredLastTime(last, true)) ComputeEnergyOffline(NowSeconds() - last);
  else _timer = static_cast<float>(_settings.RecoveryTime);
  _timeLoaded = true;
}

void EnergyController::ComputeEnergyOffline(int64_t offlineTime) {
  const int64_t recovery = _settings.RecoveryTime;
  const int64_t offline = std::max<int64_t>(offlineTime, 0);
  int64_t gained = recovery > 0 ? offline / recovery : 0;
  if (recovery > 0) {
    // The countdown as the last frame left it, within one period (an edited store, or a period
    // shortened by an update, cannot lengthen it).
    const int64_t stored = std::clamp<int64_t>(Preferences::GetInt(kLastTimerKey, _settings.RecoveryTime), 0, recovery);
    // With a period of 300 s, 120 s left and 500 s away, gained starts at 1 and the timer at 120 +
    // 300 - 500 = -80. The branch below makes that 2 units and 220 s left, matching units due
    // after 120 s and 420 s.
    int64_t timer = stored + gained * recovery - offline;
    if (timer <= 0) {
      ++gained;
      timer += recovery;
    }
    _timer = static_cast<float>(timer);
  } else {
    // No recovery period: a unit every tick while below the maximum.
    _timer = 0;
  }
  AddEnergy(static_cast<int>(std::min<int64_t>(gained, std::numeric_limits<int>::max())));
  // Emptied so the same span cannot be credited twice; the next Tick writes a new time.
  Preferences::SetString(kLastTimeKey, "");
  Preferences::SetInt(kLastTimerKey, _settings.RecoveryTime);
}

void EnergyController::SaveTime(const engine::DateTime& time) {
  Preferences::SetString(kLastTimeKey, std::to_string(TimerExtension::TotalSeconds(time)));
  // Rounded up, so 12.3 s left is stored as 13 and a started second is not given away.
  Preferences::SetInt(kLastTimerKey, engine::math::CeilToInt(_timer));
}

void EnergyController::Tick() {
  SaveTime(engine::Clock::Current().Now());
  if (!_timeLoaded) return;
  const float recovery = static_cast<float>(_settings.RecoveryTime);
  if (_energy >= _settings.MaxEnergy) {
    // Held at a full period while at the maximum, so the first unit spent afterwards starts a
    // whole countdown.
    _timer = recovery;
    return;
  }
  _timer -= engine::Time::deltaTime();
  OnTimerChanged.Raise(_timer);
  if (_timer <= 0) {
    // Reset before AddEnergy, so listeners to the energy change already read the new countdown
    // from Timer().
    _timer = recovery;
    AddEnergy(1);
    OnTimerChanged.Raise(-1);
  }
}

void EnergyController::OnFocusChanged(bool focused) {
  if (!focused || !_timeLoaded) return;
  int64_t last = 0;
  if (!StoredLastTime(last, false)) return;
  const int64_t away = NowSeconds() - last;
  // Frames went on while the window was out of focus (a desktop): their ticks counted that time.
  if (away <= 1) return;
  ComputeEnergyOffline(away);
}

// Clears the subscribers of both events too, but leaves the stored preferences as they are.
void EnergyController::ResetStatics() {
  TimerExtension::OnUpdate.Remove(engine::Delegate<>(&EnergyController::Tick));
  engine::Application::OnFocusChanged().Remove(engine::Delegate<bool>(&EnergyController::OnFocusChanged));
  _energy = 0;
  _settings = {};
  _timer = 0;
  _timeLoaded = false;
  _running = false;
  OnEnergyChanged.Clear();
  OnTimerChanged.Clear();
}
