/*
 * Routes both calls to one slot, so code that calls Get each time follows a service exchanged
 * through Install.
 */
#include "engine/services/haptics/Haptics.h"

#include "engine/core/ServiceSlot.h"
#include "engine/services/haptics/HapticsStandIn.h"

namespace engine {

namespace {
using Slot = ServiceSlot<HapticsService, HapticsStandIn>;
}  // namespace

HapticsService& Haptics::Get() { return Slot::Get(); }

std::unique_ptr<HapticsService> Haptics::Install(std::unique_ptr<HapticsService> service) {
  return Slot::Install(std::move(service));
}

}  // namespace engine
