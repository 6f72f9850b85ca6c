#pragma once
// Where the publisher SDK reaches the services outside the game: advertisement mediation,
// attribution, the two mobile analytics services, game analytics, the social network with its
// social advertisement network, and the publisher analytics plug-in. None of them can exist here, so each
// starts as its local stand-in; tests install scripted ones, and the game installs the
// stand-ins its settings describe (`UseDesktopStandIns`).
#include <memory>
#include <string>
#include <type_traits>

#include "game/services/publisher/AppAnalyticsService.h"
#include "game/services/publisher/AttributionService.h"
#include "game/services/publisher/GameMetricsService.h"
#include "game/services/publisher/MediationService.h"
#include "game/services/publisher/MetricsService.h"
#include "game/services/publisher/SocialService.h"
#include "game/services/publisher/WrenPlugin.h"

struct MediationStandInSettings;

class OutsideServices {
 public:
  static MediationService& Mediation() { return *Slots().mediation; }
  static MetricsService& Metrics() { return *Slots().metrics; }
  static AttributionService& Attribution() { return *Slots().attribution; }
  static AppAnalyticsService& AppAnalytics() { return *Slots().appAnalytics; }
  static GameMetricsService& GameMetrics() { return *Slots().gameMetrics; }
  static SocialService& Social() { return *Slots().social; }
  static SocialAdNetworkService& SocialAdNetwork() { return *Slots().socialAdNetwork; }
  static WrenPlugin& Wren() { return *Slots().wren; }

  /// Installs `service` in the slot of the outside service it implements and returns it.
  template <class T>
  static T* Install(std::unique_ptr<T> service) {
    T* raw = service.get();
    if constexpr (std::is_base_of_v<MediationService, T>) Slots().mediation = std::move(service);
    else if constexpr (std::is_base_of_v<MetricsService, T>) Slots().metrics = std::move(service);
    else if constexpr (std::is_base_of_v<AttributionService, T>) Slots().attribution = std::move(service);
    else if constexpr (std::is_base_of_v<AppAnalyticsService, T>) Slots().appAnalytics = std::move(service);
    else if constexpr (std::is_base_of_v<GameMetricsService, T>) Slots().gameMetrics = std::move(service);
    else if constexpr (std::is_base_of_v<SocialService, T>) Slots().social = std::move(service);
    else if constexpr (std::is_base_of_v<SocialAdNetworkService, T>) Slots().socialAdNetwork = std::move(service);
    else if constexpr (std::is_base_of_v<WrenPlugin, T>) Slots().wren = std::move(service);
    else static_assert(sizeof(T) == 0, "not an outside service");
    return raw;
  }

  /// Fresh stand-ins in every slot (default settings, no placeholder, no events file).
  static void InstallStandIns();
  /// The stand-ins the game runs with: the mediation stand-in as `mediation` says, with the
  /// full-screen placeholder when `windowed`, and the plug-in stand-in writing its events to
  /// `WrenPluginStandIn::DefaultEventsFile()`.
  static void UseDesktopStandIns(const MediationStandInSettings& mediation, bool windowed);

 private:
  struct Services {
    std::unique_ptr<MediationService> mediation;
    std::unique_ptr<MetricsService> metrics;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<AppAnalyticsService> appAnalytics;
    std::unique_ptr<GameMetricsService> gameMetrics;
    std::unique_ptr<SocialService> social;
    std::unique_ptr<SocialAdNetworkService> socialAdNetwork;
    std::unique_ptr<WrenPlugin> wren;
  };
  static Services& Slots();
};
