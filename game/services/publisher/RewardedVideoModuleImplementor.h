/*
 * Fixes the advertisement type to RewardedVideo and leaves each concrete module to say whether one
 * is ready and to show it.
 */
#pragma once
// A module that shows rewarded advertisements.
#include <string>

#include "game/services/publisher/EventAdsImplementor.h"

class RewardedVideoModuleImplementor : public EventAdsImplementor {
 public:
  explicit RewardedVideoModuleImplementor(IAdvertisingService* service)
      : EventAdsImplementor(service, AdType::RewardedVideo) {}
  virtual bool IsVideoAvailable() const = 0;
  virtual void ShowVideo(const std::string& placement) = 0;
};
