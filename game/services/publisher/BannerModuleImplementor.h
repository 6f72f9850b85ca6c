/*
 * The contract between the banner controller and one service's banners: implementations supply the
 * availability check, the showing and the hiding, while the event raisers come from the base with
 * the kind fixed to Banner.
 */
#pragma once
// A module that shows and hides banners.
#include <string>

#include "game/services/publisher/EventAdsImplementor.h"

class BannerModuleImplementor : public EventAdsImplementor {
 public:
  explicit BannerModuleImplementor(IAdvertisingService* service) : EventAdsImplementor(service, AdType::Banner) {}
  virtual bool IsBannerAvailable() const = 0;
  virtual void ShowBanner(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
};
