#pragma once
// An advertising service: a scene component that starts on request, names itself and holds
// one module per advertisement kind it serves.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/publisher/IInitializable.h"

class EventAdsImplementor;

class IAdvertisingService : public engine::Component, public IInitializable {
 public:
  virtual bool IsSupportedByCurrentPlatform() const = 0;
  /// The service's product name, in log lines and analytics.
  virtual std::string ServiceName() const = 0;
  /// The modules, in the service's order; they live as long as the service.
  virtual std::vector<EventAdsImplementor*> SupportedAdsModules() const = 0;
  virtual void ValidateIntegration() = 0;
};
