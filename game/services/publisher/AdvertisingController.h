#pragma once
// A controller of one advertisement kind: it drives the modules of that kind of the services
// whose start succeeded, logs every module event, reports it to the analytics tracker and
// passes it up through its own events. `AdvertisingControllerBase` holds what does not depend
// on the kind.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/publisher/AdActionResultType.h"
#include "game/services/publisher/AdType.h"
#include "game/services/publisher/AdvertisingServiceInfo.h"
#include "game/services/publisher/EventAdsImplementor.h"

class AdAnalyticsTracker;

class AdvertisingControllerBase : public engine::Trackable {
 public:
  /// The optional result callback of a show or hide request.
  using Callback = std::function<void(AdActionResultType)>;

  /// adType, result, errorCode, errorDescription, networkName.
  engine::Event<AdType, AdActionResultType, int, std::string, std::string> OnAdRespond;
  /// adType, placement.
  engine::Event<AdType, std::string> OnAdRequested;
  /// adType, result, errorCode, errorDescription, networkName, placement.
  engine::Event<AdType, AdActionResultType, int, std::string, std::string, std::string> OnAdOpened;
  /// adType, result, errorCode, errorDescription, networkName.
  engine::Event<AdType, AdActionResultType, int, std::string, std::string> OnAdClosed;
  /// adType, networkName, placement.
  engine::Event<AdType, std::string, std::string> OnAdClick;
  /// adType, networkName, placement.
  engine::Event<AdType, std::string, std::string> OnAdsFullyWatch;

  AdAnalyticsTracker* tracker = nullptr;
  /// The placement of the current or last show request.
  std::string AdvertisingPlacement;
  /// The pending show callback (one slot); it is taken out when it runs.
  Callback advertisingHideCallback;
  /// From a show that reached a module to its close or a failed opening.
  bool IsShowing = false;

 protected:
  /// Subscribes the handlers to the module's events (click, opened, closed, requested,
  /// respond, fully watched, impression data).
  void SubscribeTo(IEventAds& module);
  /// Takes the pending callback out and runs it with `result`.
  void RunPendingCallback(AdActionResultType result);
  static void Call(const Callback& callback, AdActionResultType result) {
    if (callback) callback(result);
  }
  /// After the common steps of an opening (the banner runs its pending callback).
  virtual void AfterOpened(AdActionResultType) {}

 private:
  void HandleClick(IAdvertisingService* service, AdType adType, std::string networkName);
  void HandleOpened(IAdvertisingService* service, AdType adType, AdActionResultType result, int errorCode,
                    std::string errorDescription, std::string networkName);
  void HandleClosed(IAdvertisingService* service, AdType adType, AdActionResultType result, std::string networkName,
                    int errorCode, std::string errorDescription);
  void HandleRequested(IAdvertisingService* service, AdType adType);
  void HandleRespond(IAdvertisingService* service, AdType adType, AdActionResultType result, int errorCode,
                     std::string errorDescription, std::string networkName);
  void HandleFullyWatched(IAdvertisingService* service, AdType adType, std::string networkName);
  void HandleImpression(IAdvertisingService* service, AdType adType, std::string networkName, std::string formatName,
                        double revenue);
};

template <class T>
class AdvertisingController : public AdvertisingControllerBase {
 public:
  /// The services whose start succeeded, with their first module of kind T.
  std::vector<AdvertisingServiceInfo<T>> advertisingServiceInfos;

  /// For each service with a module of kind T: waits for its successful start (then files its
  /// first such module) and hears that module's events.
  void Initialize(const std::vector<engine::Ref<IAdvertisingService>>& services, AdAnalyticsTracker* analytics) {
    tracker = analytics;
    for (const engine::Ref<IAdvertisingService>& ref : services) {
      IAdvertisingService* service = ref.get();
      if (!service) continue;
      T* first = nullptr;
      for (EventAdsImplementor* m : service->SupportedAdsModules())
        if ((first = dynamic_cast<T*>(m))) break;
      if (!first) continue;
      service->OnServiceInitialized.Add(this, service, [this, ref, first](IInitializable*, InitializationStatus status) {
        IAdvertisingService* s = ref.get();
        if (status != InitializationStatus::Success || !s) return;
        s->OnServiceInitialized.Remove(this, s);
        advertisingServiceInfos.push_back({ref, first});
      });
      SubscribeTo(*first);
    }
  }

  /// The first filed service whose module can show now, or none.
  const AdvertisingServiceInfo<T>* FirstAvailableInfo() const {
    for (const auto& info : advertisingServiceInfos)
      if (T* m = info.module(); m && IsModuleAvailable(*m)) return &info;
    return nullptr;
  }
  bool IsAvailable() const { return FirstAvailableInfo() != nullptr; }

 protected:
  virtual bool IsModuleAvailable(const T& module) const = 0;
};
