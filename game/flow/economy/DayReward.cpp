/*
 * Marks a pass day as ahead, claimable or claimed by comparing it with the controller's
 * CurrentDay, and pays it out on claim. OnCreate reads CurrentDay and Instance, so the
 * controller's set-up has to come first.
 */
#include "game/flow/economy/DayReward.h"

#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/economy/DailyController.h"

void DayReward::OnCreate() {
  const int current = DailyController::CurrentDay;
  const bool ahead = current < day;
  if (engine::Object* b = back.get()) b->SetActive(ahead);
  if (day == current && engine::Preferences::GetInt(DailyController::kLastRewardedDayKey, -1) != day) {
    if (DailyController* controller = DailyController::Instance.get()) controller->RegistryReward(this);
    return;
  }
  // Also reached by the current day when it is already stored as rewarded: it shows as claimed and
  // never registers.
  if (!ahead)
    if (engine::Object* c = claimed.get()) c->SetActive(true);
}

void DayReward::Use() {
  if (engine::Object* c = claimed.get()) c->SetActive(true);
  engine::Preferences::SetInt(DailyController::kLastRewardedDayKey, day);
  GetEvent.Invoke();
  // Last, so the reward steps still run with CurrentDay at this day.
  DailyController::SaveNextDay();
}

void DayReward::Register() {
  engine::Kind<DayReward>("DayReward")
      .Field("day", &DayReward::day)
      .Field("GetEvent", &DayReward::GetEvent)
      .Field("back", &DayReward::back)
      .Field("claimed", &DayReward::claimed)
      .Operation("Use", &DayReward::Use);
}
