#pragma once
// Where game code reaches the device service.
#include <memory>

#include "engine/services/device/DeviceService.h"

namespace engine {

class Device {
 public:
  /// The installed service: a `DeviceStandIn` (which opens nothing) unless another was
  /// installed; the game installs a `DesktopDevice` when it opens its window.
  static DeviceService& Get();
  /// Installs `service` (none: a fresh stand-in) and returns the previous one.
  static std::unique_ptr<DeviceService> Install(std::unique_ptr<DeviceService> service);
};

}  // namespace engine
