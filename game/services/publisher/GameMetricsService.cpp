#include "game/services/publisher/GameMetricsService.h"

#include "game/services/publisher/StandInJournal.h"

void GameMetricsStandIn::Initialize() { StandInJournal::Record(kLabel, "Initialize()"); }

void GameMetricsStandIn::SubscribeMediationImpressions() {
  _mediation = true;
  StandInJournal::Record(kLabel, "SubscribeMediationImpressions()");
}

void GameMetricsStandIn::SubscribeAltMediationImpressions() {
  _altMediation = true;
  StandInJournal::Record(kLabel, "SubscribeAltMediationImpressions()");
}
