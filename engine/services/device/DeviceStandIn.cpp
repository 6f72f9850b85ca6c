/*
 * Stores and logs each requested address unchecked, even one that DesktopDevice would refuse.
 */
#include "engine/services/device/DeviceStandIn.h"

#include "engine/core/Log.h"

namespace engine {

void DeviceStandIn::OpenURL(const std::string& url) {
  opened_.push_back(url);
  Log::Info("Device: OpenURL(" + url + ") recorded, not opened");
}

}  // namespace engine
