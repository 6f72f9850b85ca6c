#pragma once
// Starts a set of advertising services and collects their results into one report.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/publisher/IAdvertisingService.h"
#include "game/services/publisher/InitializationStatus.h"

class ServicesInitializer : public engine::Trackable {
 public:
  ServicesInitializer() = default;
  ServicesInitializer(const ServicesInitializer&) = delete;
  ServicesInitializer& operator=(const ServicesInitializer&) = delete;
  ~ServicesInitializer() override = default;

  /// Raised when the last service still starting has reported: Failed when any failed, else
  /// Success (None at once for an empty list).
  engine::Event<InitializationStatus> OnInitialized;

  /// Starts every service not already starting, in order. A service may report from inside
  /// its `Initialize`.
  void Initialize(const std::vector<engine::Ref<IAdvertisingService>>& services);

  /// The services that started (or reported anything but Failed).
  const std::vector<engine::Ref<IAdvertisingService>>& AvailableServices() const { return _availableServices; }

 protected:
  virtual void BeforeInitializationCallback(InitializationStatus) {}
  virtual void AfterInitializationCallback(InitializationStatus) {}
  /// The available collection changed (the manager keeps its map of services in step).
  virtual void ServiceAdded(IAdvertisingService&) {}
  virtual void ServiceRemoved(IAdvertisingService&) {}

 private:
  void Report(IAdvertisingService* service, InitializationStatus status);
  void Finish(InitializationStatus status);

  std::vector<engine::Ref<IAdvertisingService>> _availableServices;
  std::vector<engine::Ref<IAdvertisingService>> _initializingServices;
  bool _isAnyServiceInitializationFailed = false;
};
