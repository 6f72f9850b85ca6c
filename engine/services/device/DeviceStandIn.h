#pragma once
// The device as tests script it: web addresses are recorded (and logged), never opened, and
// the network connection is up or down as set.
#include <string>
#include <vector>

#include "engine/services/device/DeviceService.h"

namespace engine {

class DeviceStandIn : public DeviceService {
 public:
  void OpenURL(const std::string& url) override;
  bool IsInternetReachable() const override { return reachable_; }

  void SetInternetReachable(bool reachable) { reachable_ = reachable; }
  /// Every address asked for, in order.
  const std::vector<std::string>& openedUrls() const { return opened_; }

 private:
  bool reachable_ = true;
  std::vector<std::string> opened_;
};

}  // namespace engine
