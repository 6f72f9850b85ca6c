#pragma once
// The one installed implementation of a service the game reaches through a static facade
// (haptics, the device): a `Default` until another is installed.
#include <memory>
#include <utility>

namespace engine {

template <class Service, class Default>
class ServiceSlot {
 public:
  static Service& Get() { return *Current(); }
  /// Installs `service` (none: a fresh `Default`) and returns the previous one.
  static std::unique_ptr<Service> Install(std::unique_ptr<Service> service) {
    if (!service) service = std::make_unique<Default>();
    std::swap(service, Current());
    return service;
  }

 private:
  static std::unique_ptr<Service>& Current() {
    static std::unique_ptr<Service> service = std::make_unique<Default>();
    return service;
  }
};

}  // namespace engine
