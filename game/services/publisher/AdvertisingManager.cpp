/*
 * Decides whether an advertisement may show and coordinates the three controllers, one per kind. A
 * show request passes the internet, full-screen, lock and module checks before it reaches the
 * rewarded controller; controller events come back through the handlers and are raised again
 * without the network name. Banner visibility is derived state: it is recomputed from the wish
 * flag `_isNeedShowBanner` and the current availability whenever a banner loads, an advertisement
 * closes or a banner lock changes. `Initialize` must wire the controllers before the services
 * start.
 */
#include "game/services/publisher/AdvertisingManager.h"

#include <algorithm>

#include "engine/services/device/Device.h"
#include "game/services/publisher/Kestrova.h"

namespace {
// Compares whole values, not flags: None and combinations such as Banner | Interstitial (2 | 4 =
// 6) are refused, so a lock or availability question concerns exactly one kind.
bool Lockable(AdType t) { return t == AdType::Banner || t == AdType::Interstitial || t == AdType::RewardedVideo; }
std::string NotImplemented(AdType t) { return engine::Format("{0} is not implemented!", AdTypeName(t)); }
}  // namespace

// Takes five of the controller's six events; `OnAdRequested` is not among them, so a request
// reaches the log and the tracker but no handler here.
template <class C>
void AdvertisingManager::Listen(C& controller) {
  controller.OnAdRespond.Add(this, &AdvertisingManager::HandleRespond);
  controller.OnAdOpened.Add(this, &AdvertisingManager::HandleOpened);
  controller.OnAdClosed.Add(this, &AdvertisingManager::HandleClosed);
  controller.OnAdClick.Add(this, &AdvertisingManager::HandleClick);
  controller.OnAdsFullyWatch.Add(this, &AdvertisingManager::HandleFullyWatched);
}

// Each lockable kind starts with an empty list of reasons, meaning unlocked. Listening starts
// here, before any module is connected, so no module event can pass through a controller unheard.
AdvertisingManager::AdvertisingManager()
    : _lockAdReasons{{AdType::Banner, {}}, {AdType::Interstitial, {}}, {AdType::RewardedVideo, {}}},
      _interstitialController(std::make_unique<InterstitialController>()),
      _rewardedVideoController(std::make_unique<RewardedVideoController>()),
      _bannerController(std::make_unique<BannerController>()) {
  Listen(*_interstitialController);
  Listen(*_rewardedVideoController);
  Listen(*_bannerController);
}

void AdvertisingManager::Initialize(const AdvertisingManagerSettings& settings) {
  std::vector<engine::Ref<IAdvertisingService>> services;
  for (const auto& ref : settings.AdServices)
    if (ref && ref->IsSupportedByCurrentPlatform()) services.push_back(ref);
  // The controllers keep this raw pointer, so the tracker has to exist before they are initialised
  // and must live as long as they report to it.
  _tracker = std::make_unique<AdAnalyticsTracker>(settings.AdTypeAnalyticsList);
  _interstitialController->Initialize(services, _tracker.get());
  _bannerController->Initialize(services, _tracker.get());
  _rewardedVideoController->Initialize(services, _tracker.get());
  // Comes last because the controllers file a service only on hearing its successful start. A
  // service that finished starting before they subscribed would never be filed, and its modules
  // would never count as available.
  ServicesInitializer::Initialize(services);
}

// The key is the service's runtime class, not the interface, so the map holds at most one service
// per concrete class. It stores a plain pointer and does not own the service.
void AdvertisingManager::ServiceAdded(IAdvertisingService& service) { _services[typeid(service)] = &service; }

void AdvertisingManager::ServiceRemoved(IAdvertisingService& service) { _services.erase(typeid(service)); }

// Banners are left out on purpose of the check: a visible banner must not block a full-screen
// advertisement.
bool AdvertisingManager::IsFullScreenAdShowing() const {
  return _interstitialController->IsShowing || _rewardedVideoController->IsShowing;
}

bool AdvertisingManager::IsLocked(AdType adType) const {
  auto it = _lockAdReasons.find(adType);
  return it != _lockAdReasons.end() && !it->second.empty();
}

bool AdvertisingManager::IsAdTypeAvailable(AdType adType) const {
  if (!Lockable(adType)) {
    Kestrova::LogError(NotImplemented(adType));
    return false;
  }
  // A showing full-screen advertisement blocks every kind, the banner included. A lock blocks its
  // own kind only.
  if (IsFullScreenAdShowing() || IsLocked(adType)) return false;
  switch (adType) {
    case AdType::RewardedVideo: return _rewardedVideoController->IsAvailable();
    case AdType::Interstitial: return _interstitialController->IsAvailable();
    // Only Banner can arrive here, since `Lockable` has already turned away None and combined
    // values.
    default: return _bannerController->IsAvailable();
  }
}

std::string AdvertisingManager::GetPlacementForAdType(AdType adType) const {
  switch (adType) {
    case AdType::RewardedVideo: return _rewardedVideoController->AdvertisingPlacement;
    case AdType::Interstitial: return _interstitialController->AdvertisingPlacement;
    case AdType::Banner: return _bannerController->AdvertisingPlacement;
    default: Kestrova::LogError(NotImplemented(adType)); return "";
  }
}

// Refusals call the callback before returning, and the first failing check decides the result: an
// interstitial requested offline reports NoInternet, not NotAvailable. The helper captures
// `callback` by reference, so it must not be used once the callback has been moved into
// `ShowVideo`.
void AdvertisingManager::TryShowAdByModule(AdType adType, const std::string& placement, Callback callback) {
  auto call = [&callback](AdActionResultType r) {
    if (callback) callback(r);
  };
  if (!engine::Device::Get().IsInternetReachable()) return call(AdActionResultType::NoInternet);
  if (!IsAdTypeAvailable(adType)) return call(AdActionResultType::NotAvailable);
  if (adType != AdType::RewardedVideo) {
    // Only rewarded advertisements are shown by this game.
    Kestrova::LogWarning(engine::Format("TryShowAdByModule: {0} is not shown by this game", AdTypeName(adType)));
    return call(AdActionResultType::NotAvailable);
  }
  // Hides the banner directly rather than through `TryHideAdByModule`, which would also clear the
  // wish flag. With the flag kept, `HandleClosed` can bring the banner back after the video.
  _bannerController->HideBanner(nullptr);
  _rewardedVideoController->ShowVideo(placement, std::move(callback));
}

void AdvertisingManager::TryHideAdByModule(AdType adType, Callback callback) {
  switch (adType) {
    case AdType::Banner:
      // Clearing the wish makes the hide last: otherwise the next close, banner load or unlock
      // would show the banner again.
      _isNeedShowBanner = false;
      _bannerController->HideBanner(std::move(callback));
      return;
    case AdType::RewardedVideo: _rewardedVideoController->HideVideo(std::move(callback)); return;
    case AdType::Interstitial: _interstitialController->HideInterstitial(std::move(callback)); return;
    default: Kestrova::LogError(NotImplemented(adType)); return;
  }
}

void AdvertisingManager::LockAd(AdType adType, const std::string& reason) {
  if (!Lockable(adType)) {
    Kestrova::LogError(engine::Format("LockAd: {0} cannot be locked (only RewardedVideo, Interstitial or Banner)",
                                      AdTypeName(adType)));
    return;
  }
  // Reasons are not merged. Locking twice with "menu" stores two entries, and the kind stays
  // locked until both are removed.
  _lockAdReasons[adType].push_back(reason);
  // Takes a visible banner down at once, since a locked kind is never available. Locks on the
  // other kinds take effect at the next availability check and do not close what is already
  // showing.
  if (adType == AdType::Banner) ApplyBannerVisibility(_bannerController->AdvertisingPlacement);
}

void AdvertisingManager::UnlockAd(AdType adType, const std::string& reason) {
  if (!Lockable(adType)) {
    Kestrova::LogError(engine::Format("UnlockAd: {0} cannot be locked (only RewardedVideo, Interstitial or Banner)",
                                      AdTypeName(adType)));
    return;
  }
  auto& reasons = _lockAdReasons[adType];
  // Removes one matching entry at most; an unknown reason changes nothing. With "menu", "menu" and
  // "shop" stored, unlocking "menu" leaves one "menu" and "shop".
  if (auto it = std::find(reasons.begin(), reasons.end(), reason); it != reasons.end()) reasons.erase(it);
  if (adType == AdType::Banner) ApplyBannerVisibility(_bannerController->AdvertisingPlacement);
}

void AdvertisingManager::ValidateIntegration() {
  if (AvailableServices().empty()) {
    Kestrova::LogError("Empty list of available advertising services!");
    return;
  }
  for (const auto& ref : AvailableServices()) {
    if (IAdvertisingService* service = ref.get()) {
      Kestrova::LogInfo("Start validating integration for " + service->ServiceName());
      service->ValidateIntegration();
    }
  }
}

// Safe to call repeatedly with no change in the wish: a lock, a full-screen advertisement or the
// lack of a ready module leads to hiding, and a later call shows the banner once the obstacle is
// gone.
void AdvertisingManager::ApplyBannerVisibility(const std::string& placement) {
  if (_isNeedShowBanner && IsAdTypeAvailable(AdType::Banner)) _bannerController->ShowBanner(placement, nullptr);
  else _bannerController->HideBanner(nullptr);
}

void AdvertisingManager::HandleRespond(AdType adType, AdActionResultType result, int errorCode,
                                       std::string errorDescription, std::string) {
  // A banner wanted before it had loaded was not available then, so its successful load is the
  // moment to try again. This happens before the listeners are told.
  if (adType == AdType::Banner && result == AdActionResultType::Success)
    ApplyBannerVisibility(_bannerController->AdvertisingPlacement);
  OnAdRespond.Raise(adType, result, errorCode, errorDescription);
}

void AdvertisingManager::HandleOpened(AdType adType, AdActionResultType result, int errorCode,
                                      std::string errorDescription, std::string, std::string) {
  OnAdOpened.Raise(adType, result, errorCode, errorDescription);
}

void AdvertisingManager::HandleClosed(AdType adType, AdActionResultType result, int errorCode,
                                      std::string errorDescription, std::string) {
  // Applies to a close of any kind. Skip counts as well, because an advertisement left early has
  // also freed the screen for the banner.
  if (result == AdActionResultType::Success || result == AdActionResultType::Skip)
    ApplyBannerVisibility(_bannerController->AdvertisingPlacement);
  OnAdClosed.Raise(adType, result, errorCode, errorDescription);
}

void AdvertisingManager::HandleClick(AdType adType, std::string, std::string) { OnAdClicked.Raise(adType); }

void AdvertisingManager::HandleFullyWatched(AdType adType, std::string, std::string placement) {
  OnAdsFullyWatch.Raise(adType, placement);
}
