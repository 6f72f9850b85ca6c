#pragma once
// The advertising core: one controller per kind, availability, show and hide routing, the
// banner kept hidden around full-screen advertisements, and named locks per kind.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/services/publisher/AdAnalyticsTracker.h"
#include "game/services/publisher/AdvertisingManagerSettings.h"
#include "game/services/publisher/BannerController.h"
#include "game/services/publisher/InterstitialController.h"
#include "game/services/publisher/RewardedVideoController.h"
#include "game/services/publisher/ServicesInitializer.h"

class AdvertisingManager : public ServicesInitializer {
 public:
  using Callback = AdvertisingControllerBase::Callback;

  /// adType, result, errorCode, errorDescription.
  engine::Event<AdType, AdActionResultType, int, std::string> OnAdRespond;
  engine::Event<AdType, AdActionResultType, int, std::string> OnAdOpened;
  engine::Event<AdType, AdActionResultType, int, std::string> OnAdClosed;
  engine::Event<AdType> OnAdClicked;
  /// adType, placement.
  engine::Event<AdType, std::string> OnAdsFullyWatch;

  AdvertisingManager();

  /// The services of `settings` supported here, in order, get the controllers (interstitial,
  /// banner, rewarded) and are started.
  void Initialize(const AdvertisingManagerSettings& settings);

  /// False while a full-screen advertisement shows or the kind is locked; otherwise whether a
  /// module of the kind can show now. Another value: the error line "{0} is not implemented!".
  bool IsAdTypeAvailable(AdType adType) const;
  /// The kind's current or last placement ("" for another value, with the error line).
  std::string GetPlacementForAdType(AdType adType) const;
  /// Rewarded advertisements only in this game: NoInternet when offline, NotAvailable when
  /// nothing can show; otherwise the banner is hidden first and the advertisement shown.
  void TryShowAdByModule(AdType adType, const std::string& placement, Callback callback = nullptr);
  void TryHideAdByModule(AdType adType, Callback callback = nullptr);
  /// Only RewardedVideo, Interstitial and Banner can be locked; another value is refused with
  /// one line. The same reason may stand several times; unlocking removes one.
  void LockAd(AdType adType, const std::string& reason);
  void UnlockAd(AdType adType, const std::string& reason);
  void ValidateIntegration();
  bool IsFullScreenAdShowing() const;

  RewardedVideoController& rewardedController() { return *_rewardedVideoController; }
  InterstitialController& interstitialController() { return *_interstitialController; }
  BannerController& bannerController() { return *_bannerController; }
  /// The available services by their class.
  const std::map<std::type_index, engine::Ref<IAdvertisingService>>& services() const { return _services; }

 protected:
  void ServiceAdded(IAdvertisingService& service) override;
  void ServiceRemoved(IAdvertisingService& service) override;

 private:
  void ApplyBannerVisibility(const std::string& placement);
  bool IsLocked(AdType adType) const;
  void HandleRespond(AdType adType, AdActionResultType result, int errorCode, std::string errorDescription,
                     std::string networkName);
  void HandleOpened(AdType adType, AdActionResultType result, int errorCode, std::string errorDescription,
                    std::string networkName, std::string placement);
  void HandleClosed(AdType adType, AdActionResultType result, int errorCode, std::string errorDescription,
                    std::string networkName);
  void HandleClick(AdType adType, std::string networkName, std::string placement);
  void HandleFullyWatched(AdType adType, std::string networkName, std::string placement);
  template <class C>
  void Listen(C& controller);

  std::map<AdType, std::vector<std::string>> _lockAdReasons;
  std::unique_ptr<AdAnalyticsTracker> _tracker;
  std::unique_ptr<InterstitialController> _interstitialController;
  std::unique_ptr<RewardedVideoController> _rewardedVideoController;
  std::unique_ptr<BannerController> _bannerController;
  std::map<std::type_index, engine::Ref<IAdvertisingService>> _services;
  bool _isNeedShowBanner = false;
};
