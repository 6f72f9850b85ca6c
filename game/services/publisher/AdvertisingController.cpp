/*
 * Carries module events upward: `SubscribeTo` attaches the handlers, and each handler logs, tells
 * the tracker if there is one, and raises the controller's own event, except that impression data
 * stops at the tracker. The handlers add the stored placement, which modules do not send.
 * `IsShowing` and the one-slot show callback are shared state: a failed opening or a close resets
 * the flag and runs the callback, and the order of those steps matters to listeners.
 */
#include "game/services/publisher/AdvertisingController.h"

#include "engine/core/Log.h"
#include "game/services/publisher/AdAnalyticsTracker.h"
#include "game/services/publisher/Kestrova.h"

namespace {

// A null service yields an empty name, so the handlers can log and report without checking the
// pointer.
std::string Name(IAdvertisingService* service) { return service ? service->ServiceName() : std::string(); }

// An empty description drops the whole part, even when the code is not zero. Code 3 with "timeout"
// gives "Error Code: 3; Error: timeout; ".
std::string ErrorPart(int errorCode, const std::string& description) {
  if (description.empty()) return "";
  return "Error Code: " + std::to_string(errorCode) + "; Error: " + description + "; ";
}

// `happening` becomes part of the format pattern itself, so it must not contain placeholders such
// as {0}. "AdClick" for a service named "S" and a banner gives "On S AdClick: AdType = Banner; ".
std::string KindPart(const char* happening, IAdvertisingService* service, AdType adType) {
  return engine::Format(std::string("On {0} ") + happening + ": AdType = {1}; ", Name(service), AdTypeName(adType));
}

std::string NetworkAndResult(const std::string& networkName, AdActionResultType result) {
  return engine::Format("AdNetworkName = {0}; Result = {1}; ", networkName, AdActionResultTypeName(result));
}

}  // namespace

void AdvertisingControllerBase::SubscribeTo(IEventAds& module) {
  module.OnAdClick.Add(this, &AdvertisingControllerBase::HandleClick);
  module.OnAdOpened.Add(this, &AdvertisingControllerBase::HandleOpened);
  module.OnAdClosed.Add(this, &AdvertisingControllerBase::HandleClosed);
  module.OnAdRequested.Add(this, &AdvertisingControllerBase::HandleRequested);
  module.OnAdRespond.Add(this, &AdvertisingControllerBase::HandleRespond);
  module.OnAdsFullyWatch.Add(this, &AdvertisingControllerBase::HandleFullyWatched);
  module.OnImpressionDataReceive.Add(this, &AdvertisingControllerBase::HandleImpression);
}

void AdvertisingControllerBase::RunPendingCallback(AdActionResultType result) {
  // The slot is emptied before the call, so a callback that starts another show can store a new
  // callback without having it wiped on return. The explicit nullptr is needed because a
  // moved-from `std::function` has no guaranteed state. A second run with nothing stored does
  // nothing.
  Callback callback = std::move(advertisingHideCallback);
  advertisingHideCallback = nullptr;
  Call(callback, result);
}

void AdvertisingControllerBase::HandleRequested(IAdvertisingService* service, AdType adType) {
  Kestrova::LogInfo("On " + Name(service) + " AdRequested: " + engine::Format("AdType = {0}", AdTypeName(adType)));
  if (tracker) tracker->Requested(Name(service), adType);
  OnAdRequested.Raise(adType, AdvertisingPlacement);
}

void AdvertisingControllerBase::HandleRespond(IAdvertisingService* service, AdType adType, AdActionResultType result,
                                              int errorCode, std::string errorDescription, std::string networkName) {
  Kestrova::LogInfo(KindPart("AdRespond", service, adType) + NetworkAndResult(networkName, result) +
                    ErrorPart(errorCode, errorDescription));
  if (tracker) tracker->Respond(Name(service), adType, result, networkName);
  OnAdRespond.Raise(adType, result, errorCode, errorDescription, networkName);
}

void AdvertisingControllerBase::HandleOpened(IAdvertisingService* service, AdType adType, AdActionResultType result,
                                             int errorCode, std::string errorDescription, std::string networkName) {
  Kestrova::LogInfo(KindPart("AdOpened", service, adType) + NetworkAndResult(networkName, result) + "Placement " +
                    AdvertisingPlacement + "; " + ErrorPart(errorCode, errorDescription));
  // An opening that ends in Error counts as the end of the show. The flag drops first, so the
  // callback already sees this controller as not showing.
  if (result == AdActionResultType::Error) {
    IsShowing = false;
    RunPendingCallback(AdActionResultType::Error);
  }
  if (tracker)
    tracker->Opened(Name(service), adType, result, networkName, AdvertisingPlacement, errorCode, errorDescription);
  OnAdOpened.Raise(adType, result, errorCode, errorDescription, networkName, AdvertisingPlacement);
  // Runs last, after the listeners. After an Error the pending callback has already been taken
  // out, so an override that runs it again does not call it twice.
  AfterOpened(result);
}

void AdvertisingControllerBase::HandleImpression(IAdvertisingService* service, AdType adType, std::string networkName,
                                                 std::string formatName, double revenue) {
  Kestrova::LogInfo("On " + Name(service) + " ImpressionDataReceive: " +
                    engine::Format("AdType = {0}; AdNetworkName = {1}; AdFormatName = {2}", AdTypeName(adType),
                                   networkName, formatName));
  if (tracker) tracker->ImpressionData(Name(service), adType, networkName, formatName, revenue);
}

void AdvertisingControllerBase::HandleClick(IAdvertisingService* service, AdType adType, std::string networkName) {
  Kestrova::LogInfo(KindPart("AdClick", service, adType) + "AdNetworkName = " + networkName + "; Placement " +
                    AdvertisingPlacement);
  if (tracker) tracker->Click(Name(service), adType, networkName, AdvertisingPlacement);
  OnAdClick.Raise(adType, networkName, AdvertisingPlacement);
}

void AdvertisingControllerBase::HandleFullyWatched(IAdvertisingService* service, AdType adType,
                                                   std::string networkName) {
  Kestrova::LogInfo(KindPart("Ads Fully Watched", service, adType) + "AdNetworkName = " + networkName +
                    "; Placement " + AdvertisingPlacement);
  if (tracker) tracker->FullyWatched(Name(service), adType, networkName, AdvertisingPlacement);
  OnAdsFullyWatch.Raise(adType, networkName, AdvertisingPlacement);
}

// The module's close event puts the network name before the error fields, unlike its respond and
// opened events. The controller's own event below puts it after them, so take care when changing
// either parameter list.
void AdvertisingControllerBase::HandleClosed(IAdvertisingService* service, AdType adType, AdActionResultType result,
                                             std::string networkName, int errorCode, std::string errorDescription) {
  Kestrova::LogInfo(KindPart("AdClosed", service, adType) + NetworkAndResult(networkName, result) + "Placement: " +
                    AdvertisingPlacement + " " + ErrorPart(errorCode, errorDescription));
  // Must precede the event: the manager answers a close by re-evaluating the banner, and
  // `IsAdTypeAvailable` refuses every kind while a full-screen controller is showing. With the
  // flag still set, the banner would be hidden instead of restored.
  IsShowing = false;
  if (tracker) tracker->Closed(Name(service), adType, result, networkName, AdvertisingPlacement);
  OnAdClosed.Raise(adType, result, errorCode, errorDescription, networkName);
  // Runs after the tracker and the listeners, so a callback that starts the next show cannot
  // change the placement this close is reported with.
  RunPendingCallback(result);
}
