#include "game/services/publisher/GameAnalyticsService.h"

#include "game/services/publisher/StandInJournal.h"

void GameAnalyticsStandIn::Initialize() { StandInJournal::Record(kLabel, "Initialize()"); }

void GameAnalyticsStandIn::SubscribeMediationImpressions() {
  _mediation = true;
  StandInJournal::Record(kLabel, "SubscribeMediationImpressions()");
}

void GameAnalyticsStandIn::SubscribeAltMediationImpressions() {
  _altMediation = true;
  StandInJournal::Record(kLabel, "SubscribeAltMediationImpressions()");
}
