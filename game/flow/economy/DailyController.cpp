#include "game/flow/economy/DailyController.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/flow/economy/DayReward.h"

namespace {
// The last tick of 9999-12-31: readings beyond it are no calendar time.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
}  // namespace

std::string DailyController::EncodeTime(const engine::DateTime& utc) {
  return std::to_string(engine::DateTime::FromTicks(utc.ticks, engine::DateTimeKind::Local).ToBinary());
}

std::optional<engine::DateTime> DailyController::DecodeTime(const std::string& text) {
  int64_t binary = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, binary);
  if (ec != std::errc() || at != end) return std::nullopt;
  const engine::DateTime stored = engine::DateTime::FromBinary(binary);
  if (stored.ticks > kMaxTicks) return std::nullopt;
  // A local reading keeps its instant in UTC; other kinds are read as they stand.
  if (stored.kind == engine::DateTimeKind::Local)
    return engine::Clock::Current().ToLocal(engine::DateTime::FromTicks(stored.ticks, engine::DateTimeKind::Utc));
  return stored;
}

void DailyController::StoreTime(const engine::DateTime& utc) {
  engine::Preferences::SetString(kLastGameTimeKey, EncodeTime(utc));
}

void DailyController::SaveDate() { StoreTime(engine::Clock::Current().UtcNow()); }

void DailyController::SaveNextDay() {
  CurrentDay += 1;
  engine::Preferences::SetInt(kPassDayKey, CurrentDay);
}

void DailyController::OnCreate() {
  Instance = this;
  if (debug && CurrentDay >= 1) StoreTime(engine::Clock::Current().UtcNow().AddDays(-1));
  CurrentDay = engine::Preferences::GetInt(kPassDayKey, 0);
  if (CurrentDay > kLastDay) return;

  const std::string text = engine::Preferences::GetString(kLastGameTimeKey, "");
  if (std::optional<engine::DateTime> last = DecodeTime(text)) {
    // The day of the year alone decides (a visit a whole year later on the same date opens nothing).
    const bool sameDay = last->dayOfYear() == engine::Clock::Current().Now().dayOfYear();
    if (!sameDay)
      if (engine::Object* w = window.get()) w->SetActive(true);
    SaveDate();
    return;
  }
  if (!text.empty())
    engine::Log::Warning(std::string("DailyController: stored \"") + kLastGameTimeKey + "\" '" + text +
                         "' is no time; read as never stored");
  if (GameManager::CurrentLevelID != kFirstLevel) return;
  if (engine::Object* w = window.get()) w->SetActive(true);
  SaveDate();
}

void DailyController::RegistryReward(DayReward* reward) { _currentReward = reward; }

void DailyController::UI_Get() {
  DayReward* reward = _currentReward.get();
  if (!reward) return;
  // Cleared before the claim: a second press in the same window claims nothing.
  _currentReward.Reset();
  reward->Use();
}

void DailyController::ResetStatics() {
  Instance.Reset();
  CurrentDay = 0;
}

void DailyController::Register() {
  engine::Kind<DailyController>("DailyController")
      .Field("window", &DailyController::window)
      .Field("debug", &DailyController::debug)
      .Operation("UI_Get", &DailyController::UI_Get);
}
