#include "engine/services/device/Device.h"

#include "engine/core/ServiceSlot.h"
#include "engine/services/device/DeviceStandIn.h"

namespace engine {

namespace {
using Slot = ServiceSlot<DeviceService, DeviceStandIn>;
}  // namespace

DeviceService& Device::Get() { return Slot::Get(); }

std::unique_ptr<DeviceService> Device::Install(std::unique_ptr<DeviceService> service) {
  return Slot::Install(std::move(service));
}

}  // namespace engine
