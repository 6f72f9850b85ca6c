#include "game/services/publisher/AppAnalyticsService.h"

#include "engine/core/RecentList.h"
#include "game/services/publisher/StandInJournal.h"

// The return after the switch covers a value cast from outside the enum.
const char* AppAnalyticsDependencyStatusName(AppAnalyticsDependencyStatus status) {
  switch (status) {
    case AppAnalyticsDependencyStatus::Available: return "Available";
    case AppAnalyticsDependencyStatus::Missing: return "Missing";
    case AppAnalyticsDependencyStatus::Outdated: return "Outdated";
    case AppAnalyticsDependencyStatus::Unknown: return "Unknown";
  }
  return "Unknown";
}

// Destroying a thread that is still joinable ends the program, so the worker is joined first.
AppAnalyticsStandIn::~AppAnalyticsStandIn() { WaitForDependencyCheck(); }

void AppAnalyticsStandIn::CheckDependenciesAsync(std::function<void(AppAnalyticsDependencyStatus)> then) {
  StandInJournal::Record(kLabel, "CheckDependenciesAsync()");
  // Assigning over a joinable thread would also end the program, so a second check blocks until
  // the first one's callback has returned.
  WaitForDependencyCheck();
  // The worker gets a copy: a later SetDependencyStatus affects the next check, not the one
  // running.
  const AppAnalyticsDependencyStatus status = _status;
  _worker = std::thread([status, then = std::move(then)] {
    if (then) then(status);
  });
}

// Does nothing before the first check or after a join, so repeated calls are fine. The callback
// must not call this or start another check, since a thread cannot join itself.
void AppAnalyticsStandIn::WaitForDependencyCheck() {
  if (_worker.joinable()) _worker.join();
}

void AppAnalyticsStandIn::TouchDefaultInstance() { StandInJournal::Record(kLabel, "TouchDefaultInstance()", true); }

void AppAnalyticsStandIn::SetLogLevel(int level) {
  {
    // The lock ends with the inner block, so the journal is written without holding it.
    std::lock_guard lock(_mutex);
    _logLevel = level;
  }
  StandInJournal::Record(kLabel, "SetLogLevel(" + std::to_string(level) + ")", true);
}

int AppAnalyticsStandIn::logLevel() const {
  std::lock_guard lock(_mutex);
  return _logLevel;
}

void AppAnalyticsStandIn::LogEvent(const std::string& name) {
  engine::KeepRecent(_events, Event{name, {}});
  StandInJournal::Record(kLabel, "LogEvent(" + name + ")");
}

void AppAnalyticsStandIn::LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) {
  engine::KeepRecent(_events, Event{name, parameters});
  StandInJournal::Record(kLabel, "LogEvent(" + name + ", " + std::to_string(parameters.size()) + " parameters)");
}
