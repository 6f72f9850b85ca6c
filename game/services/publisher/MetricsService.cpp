/*
 * Records metrics calls in the journal and counts reports until the next flush, which sends
 * nothing and only resets the count.
 */
#include "game/services/publisher/MetricsService.h"

#include "engine/core/RecentList.h"
#include "game/services/publisher/StandInJournal.h"

void MetricsStandIn::Activate(const std::string& apiKey) {
  _activated = true;
  StandInJournal::Record(kLabel, "Activate(" + StandInJournal::KeyState(apiKey) + ")");
}

void MetricsStandIn::ReportEvent(const std::string& name, const AnalyticsParams& parameters) {
  engine::KeepRecent(_events, Event{name, parameters});
  ++_buffered;
  StandInJournal::Record(kLabel, "ReportEvent(" + name + ")");
}

void MetricsStandIn::SendEventsBuffer() {
  // Logged before the reset: two reports and a flush give "SendEventsBuffer(2)", and a second
  // flush gives 0.
  StandInJournal::Record(kLabel, "SendEventsBuffer(" + std::to_string(_buffered) + ")");
  _buffered = 0;
}
