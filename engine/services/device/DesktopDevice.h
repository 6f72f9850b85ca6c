#pragma once
// The desktop's own device: web addresses open with the desktop's URL opener (`xdg-open`),
// and the network counts as up while some interface other than the loopback has an address.
#include <string>

#include "engine/services/device/DeviceService.h"

namespace engine {

class DesktopDevice : public DeviceService {
 public:
  /// Only http and https addresses without blanks or control characters are opened; another
  /// is refused with one log line. The opener is started without a shell, the address as its
  /// one argument, so the text cannot change what runs.
  void OpenURL(const std::string& url) override;
  bool IsInternetReachable() const override;

  /// Whether `url` is an address `OpenURL` would open.
  static bool IsOpenableUrl(const std::string& url);
};

}  // namespace engine
