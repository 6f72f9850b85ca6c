/*
 * Fixes the kind to Interstitial for its subclasses, which supply the availability test that
 * `InterstitialController` asks and the showing itself.
 */
#pragma once
// A module that shows interstitial advertisements.
#include <string>

#include "game/services/publisher/EventAdsImplementor.h"

class InterstitialModuleImplementor : public EventAdsImplementor {
 public:
  explicit InterstitialModuleImplementor(IAdvertisingService* service)
      : EventAdsImplementor(service, AdType::Interstitial) {}
  virtual bool IsInterstitialAvailable() const = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
};
