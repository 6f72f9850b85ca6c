/*
 * Owns one service per slot in a single static record that accessors and Install share. Installing
 * into a slot destroys the service that was there, so references and pointers obtained earlier
 * must not be kept across an install.
 */
#include "game/services/publisher/OutsideServices.h"

#include "game/services/publisher/MediationStandIn.h"
#include "game/services/publisher/WrenPluginStandIn.h"

OutsideServices::Services& OutsideServices::Slots() {
  // Built on first use, so no slot is empty when first read. The fields are filled directly
  // because Install calls Slots and would re-enter this initialization.
  static Services s = [] {
    Services f;
    f.mediation = std::make_unique<MediationStandIn>();
    f.metrics = std::make_unique<MetricsStandIn>();
    f.attribution = std::make_unique<AttributionStandIn>();
    f.appAnalytics = std::make_unique<AppAnalyticsStandIn>();
    f.gameMetrics = std::make_unique<GameMetricsStandIn>();
    f.social = std::make_unique<SocialStandIn>();
    f.socialAdNetwork = std::make_unique<SocialAdNetworkStandIn>();
    f.wren = std::make_unique<WrenPluginStandIn>();
    return f;
  }();
  return s;
}

void OutsideServices::InstallStandIns() {
  Install(std::make_unique<MediationStandIn>());
  Install(std::make_unique<MetricsStandIn>());
  Install(std::make_unique<AttributionStandIn>());
  Install(std::make_unique<AppAnalyticsStandIn>());
  Install(std::make_unique<GameMetricsStandIn>());
  Install(std::make_unique<SocialStandIn>());
  Install(std::make_unique<SocialAdNetworkStandIn>());
  Install(std::make_unique<WrenPluginStandIn>());
}

void OutsideServices::UseDesktopStandIns(const MediationStandInSettings& mediation, bool windowed) {
  // Resets all slots first; the two installs below then replace the defaults, and in the opposite
  // order they would be lost.
  InstallStandIns();
  Install(std::make_unique<MediationStandIn>(mediation))->SetShowPlaceholder(windowed);
  Install(std::make_unique<WrenPluginStandIn>(WrenPluginStandIn::DefaultEventsFile()));
}
