#pragma once
// The outside advertisement mediation service, as the mediation adapter calls it: consent
// flags, the SDK key, start-up with the advertisement units, loading, readiness and showing of
// rewarded advertisements, loading and readiness of interstitials, and the debugger. It answers
// through the events below, always on the main thread and never inside the call that asked.
#include <string>
#include <vector>

#include "engine/core/Event.h"

struct MediationAdInfo {
  std::string AdUnitIdentifier;
  std::string NetworkName;
  std::string AdFormat;
  double Revenue = 0;
};

struct MediationErrorInfo {
  int Code = 0;
  std::string Message;
};

struct MediationReward {
  std::string Label;
  int Amount = 0;
};

/// The callbacks of one advertisement kind (a banner has no display, close or reward).
struct MediationAdEvents {
  engine::Event<std::string, MediationAdInfo> Loaded;
  engine::Event<std::string, MediationErrorInfo> LoadFailed;
  engine::Event<std::string, MediationAdInfo> Displayed;
  engine::Event<std::string, MediationErrorInfo, MediationAdInfo> DisplayFailed;
  engine::Event<std::string, MediationAdInfo> Clicked;
  engine::Event<std::string, MediationAdInfo> RevenuePaid;
  engine::Event<std::string, MediationAdInfo> Hidden;
  engine::Event<std::string, MediationReward, MediationAdInfo> RewardReceived;
};

class MediationService {
 public:
  virtual ~MediationService() = default;

  /// Raised once after `InitializeSdk`, with whether the service started.
  engine::Event<bool> SdkInitialized;
  MediationAdEvents Rewarded;
  MediationAdEvents Interstitial;
  MediationAdEvents Banner;

  virtual void SetUserConsent(bool consent) = 0;
  virtual void SetAgeRestrictedUser(bool restricted) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
  virtual void InitializeSdk(const std::vector<std::string>& adUnitIds) = 0;

  virtual void LoadRewarded(const std::string& adUnitId) = 0;
  virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
  /// No placement and no custom data: the game keeps the placement itself.
  virtual void ShowRewarded(const std::string& adUnitId) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;

  virtual void OpenDebugger() = 0;
};
