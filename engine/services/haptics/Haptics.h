#pragma once
// Where game code reaches the haptics service.
#include <memory>

#include "engine/services/haptics/HapticsService.h"

namespace engine {

class Haptics {
 public:
  /// The installed service: a `HapticsStandIn` unless another was installed.
  static HapticsService& Get();
  /// Installs `service` (none: a fresh stand-in) and returns the previous one. The switch is
  /// process state and stays with the service, across scene loads.
  static std::unique_ptr<HapticsService> Install(std::unique_ptr<HapticsService> service);
};

}  // namespace engine
