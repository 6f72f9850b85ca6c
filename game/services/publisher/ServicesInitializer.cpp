/*
 * Starts advertising services and waits until each has reported before announcing one overall
 * status. Initialize queues the services and subscribes to them, Report sorts each result into the
 * available list, and Finish runs once the queue is empty. Reports may arrive during Initialize or
 * later.
 */
#include "game/services/publisher/ServicesInitializer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/services/publisher/Kestrova.h"

namespace {
bool Holds(const std::vector<engine::Ref<IAdvertisingService>>& list, const IAdvertisingService* s) {
  return std::any_of(list.begin(), list.end(), [s](const auto& r) { return r.get() == s; });
}
}  // namespace

void ServicesInitializer::Initialize(const std::vector<engine::Ref<IAdvertisingService>>& services) {
  if (services.empty()) {
    BeforeInitializationCallback(InitializationStatus::None);
    OnInitialized.Raise(InitializationStatus::None);
    return;
  }
  // All new services are queued before the first one starts. If A were queued and started alone
  // and reported at once, the queue would be empty and Finish would run before B had begun.
  std::vector<engine::Ref<IAdvertisingService>> added;
  for (const auto& ref : services) {
    // Skips empty references, duplicates in the list and services still starting from an earlier
    // call.
    if (!ref || Holds(_initializingServices, ref.get())) continue;
    _initializingServices.push_back(ref);
    added.push_back(ref);
  }
  for (const auto& ref : added) {
    IAdvertisingService* service = ref.get();
    if (!service) continue;
    service->OnServiceInitialized.Add(this, service, [this, ref](IInitializable*, InitializationStatus status) {
      if (IAdvertisingService* s = ref.get()) Report(s, status);
    });
    service->Initialize();
  }
}

void ServicesInitializer::Report(IAdvertisingService* service, InitializationStatus status) {
  // Unsubscribing first means one start yields one report; a later start subscribes again.
  service->OnServiceInitialized.Remove(this, service);
  if (status == InitializationStatus::Failed) {
    _isAnyServiceInitializationFailed = true;
    Kestrova::LogError(engine::Format("Service {0} initialized ", service->kindName()) +
                       engine::Format("with status {0}", InitializationStatusName(status)));
    // A service that was available from an earlier start and now fails is withdrawn, and the
    // subclass is told through ServiceRemoved.
    if (Holds(_availableServices, service)) {
      std::erase_if(_availableServices, [service](const auto& r) { return r.get() == service; });
      ServiceRemoved(*service);
    }
  } else if (!Holds(_availableServices, service)) {
    _availableServices.emplace_back(service);
    ServiceAdded(*service);
  }
  // References whose service has since been destroyed are dropped too, so they cannot hold up the
  // finish.
  std::erase_if(_initializingServices, [service](const auto& r) { return !r || r.get() == service; });
  if (_initializingServices.empty())
    Finish(_isAnyServiceInitializationFailed ? InitializationStatus::Failed : InitializationStatus::Success);
}

// The hooks bracket the event: a subclass can prepare its state before listeners hear the status
// and act again after them.
void ServicesInitializer::Finish(InitializationStatus status) {
  BeforeInitializationCallback(status);
  OnInitialized.Raise(status);
  AfterInitializationCallback(status);
}
