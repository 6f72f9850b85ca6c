#pragma once
// The seven-day pass. Its window opens by itself on the first load of the game scene of a new
// calendar day while the pass runs (first on a visit to the third level); the player claims the
// current day's reward there, which moves the pass on by one day. The pass advances by claims,
// not by the calendar, and ends after the seventh claim.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class DayReward;

class DailyController : public engine::Component {
 public:
  static constexpr const char* kPassDayKey = "PassDay";
  static constexpr const char* kLastRewardedDayKey = "LastRewardedDay";
  static constexpr const char* kLastGameTimeKey = "LastGameTime";
  /// Days 0 to 6; a day above this one means the pass is finished.
  static constexpr int kLastDay = 6;
  /// The level index (the third level) whose visit opens the pass the first time.
  static constexpr int kFirstLevel = 2;

  // Designer fields
  engine::Ref<engine::Object> window;
  /// Development switch: every set-up after the first of a process opens the window again.
  bool debug = false;

  static inline engine::Ref<DailyController> Instance;
  /// The day to claim next (0 to 6; 7 and above: finished). Process state.
  static inline int CurrentDay = 0;

  /// The opening rule.
  void OnCreate() override;

  /// Stores "LastGameTime" = now.
  static void SaveDate();
  /// The pass moves on by one day.
  static void SaveNextDay();
  /// `reward` is the entry the claim button claims.
  void RegistryReward(DayReward* reward);
  /// The claim button: claims the registered entry once; nothing when none is registered.
  void UI_Get();

  /// "LastGameTime"'s form: the UTC time in 100-ns ticks since 0001-01-01 with the top bit set
  /// (a local time), as signed decimal digits.
  static std::string EncodeTime(const engine::DateTime& utc);
  /// The local date and time `text` holds, or none when it is not such a number.
  static std::optional<engine::DateTime> DecodeTime(const std::string& text);

  /// Back to the state of a new process (tests).
  static void ResetStatics();

  static void Register();

 private:
  static void StoreTime(const engine::DateTime& utc);
  engine::Ref<DayReward> _currentReward;
};
