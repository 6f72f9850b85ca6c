#pragma once
// A started advertising service with its module of kind T.
#include "engine/core/Ref.h"
#include "game/services/publisher/IAdvertisingService.h"

template <class T>
struct AdvertisingServiceInfo {
  engine::Ref<IAdvertisingService> advertisingService;
  /// Owned by the service: valid while `advertisingService` reads some.
  T* controlledElement = nullptr;

  /// The module, or none once its service is gone.
  T* module() const { return advertisingService ? controlledElement : nullptr; }
};
