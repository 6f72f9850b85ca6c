#pragma once
// What the advertising manager starts with: the services, and the per-kind analytics.
#include <vector>

#include "engine/core/Ref.h"
#include "game/services/publisher/IAdTypeAnalytics.h"
#include "game/services/publisher/IAdvertisingService.h"

struct AdvertisingManagerSettings {
  std::vector<engine::Ref<IAdvertisingService>> AdServices;
  /// Owned elsewhere (the facade); they outlive the manager's use of them.
  std::vector<IAdTypeAnalytics*> AdTypeAnalyticsList;
};
