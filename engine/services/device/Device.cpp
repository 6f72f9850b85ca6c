#include "engine/services/device/Device.h"

#include "engine/services/device/DeviceStandIn.h"

namespace engine {

namespace {
std::unique_ptr<DeviceService>& Slot() {
  static std::unique_ptr<DeviceService> service = std::make_unique<DeviceStandIn>();
  return service;
}
}  // namespace

DeviceService& Device::Get() { return *Slot(); }

std::unique_ptr<DeviceService> Device::Install(std::unique_ptr<DeviceService> service) {
  if (!service) service = std::make_unique<DeviceStandIn>();
  std::unique_ptr<DeviceService> old = std::move(Slot());
  Slot() = std::move(service);
  return old;
}

}  // namespace engine
