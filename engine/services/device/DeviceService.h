#pragma once
// What the game asks of the device itself: open a web address in the system's browser, and
// whether a network connection is up.
#include <string>

namespace engine {

class DeviceService {
 public:
  virtual ~DeviceService() = default;
  /// Opens `url` in the system's browser; nothing comes back.
  virtual void OpenURL(const std::string& url) = 0;
  /// False when the device has no network connection.
  virtual bool IsInternetReachable() const = 0;
};

}  // namespace engine
