#pragma once
// The ticket wallet: a stored balance that pays for a reward in place of a rewarded
// advertisement. It is process state, loaded once at start-up before the game scene is set up,
// and survives every scene reload. Inline in its header, so the reward entry point reads and
// spends tickets through this header alone, without linking the economy module.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

class TicketInApp {
 public:
  /// The stored-preferences key of the count (int, default 0). The first-level wipe keeps it.
  static constexpr const char* PrefsKey = "SkipTicketCount";

  /// Tickets left; never below 0.
  static inline int TicketsCount = 0;
  /// Raised after every load and every change of the count.
  static inline engine::Event<> OnTicketCountChanged;

  /// Loads the stored count, then raises `OnTicketCountChanged`; stores nothing. A negative
  /// stored count (an edited store) reads as 0, with one line.
  static void Init() {
    const int stored = engine::Preferences::GetInt(PrefsKey, 0);
    if (stored < 0)
      engine::Log::Warning(std::string("TicketInApp: stored \"") + PrefsKey + "\" is " + std::to_string(stored) +
                           "; read as 0");
    TicketsCount = std::max(stored, 0);
    OnTicketCountChanged.Raise();
  }

  /// Adds `ticketCount` (a negative amount takes tickets away, down to 0), then saves.
  static void AddTickets(int ticketCount) {
    const int64_t sum = int64_t{TicketsCount} + ticketCount;
    TicketsCount = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
    SaveCount();
  }

  /// Spends one ticket and saves; with none left nothing happens (no event).
  static void ConsumeTicket() {
    if (TicketsCount <= 0) return;
    --TicketsCount;
    SaveCount();
  }

  /// Stores the count, then raises `OnTicketCountChanged`.
  static void SaveCount() {
    engine::Preferences::SetInt(PrefsKey, TicketsCount);
    OnTicketCountChanged.Raise();
  }

  /// Loads the count once per process, after the stored preferences are open (the preferences
  /// module starts before this stage runs) and before any scene's objects are set up, so every
  /// ticket view and reward offer of the game scene sees the loaded count from its creation.
  static void RegisterStartupHook() {
    engine::Application::AddStartupHook(engine::StartupStage::BeforeSceneLoad, 0, "TicketInApp", [] { Init(); });
  }

  /// Back to the state of a new process (tests and tools).
  static void ResetStatics() {
    TicketsCount = 0;
    OnTicketCountChanged.Clear();
  }
};
