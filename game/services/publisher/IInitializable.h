#pragma once
// A service that starts on request and reports how its start went.
#include "engine/core/Event.h"
#include "game/services/publisher/InitializationStatus.h"

class IInitializable {
 public:
  virtual ~IInitializable() = default;

  /// Raised once the start-up has ended, with the service and its result.
  engine::Event<IInitializable*, InitializationStatus> OnServiceInitialized;

  /// Never called by this game; kept for services that need an early step.
  virtual void PreInitialize() = 0;
  virtual void Initialize() = 0;
};
