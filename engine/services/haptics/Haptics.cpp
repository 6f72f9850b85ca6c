#include "engine/services/haptics/Haptics.h"

#include "engine/services/haptics/HapticsStandIn.h"

namespace engine {

namespace {
std::unique_ptr<HapticsService>& Current() {
  static std::unique_ptr<HapticsService> service = std::make_unique<HapticsStandIn>();
  return service;
}
}  // namespace

HapticsService& Haptics::Get() { return *Current(); }

std::unique_ptr<HapticsService> Haptics::Install(std::unique_ptr<HapticsService> service) {
  if (!service) service = std::make_unique<HapticsStandIn>();
  std::swap(service, Current());
  return service;
}

}  // namespace engine
