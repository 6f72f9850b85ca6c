#pragma once
// The desktop's stand-in for the mediation service. It logs every call (units masked, the SDK
// key never), answers a frame or more later on the main thread, and behaves as its settings
// say (start, latency, fill, failed loads, display failure). A rewarded show always ends in
// "displayed", then "hidden" (with the reward first when it was watched to the end), or in
// "display failed", so the game's showing flag can never stick.
//
// In the windowed game a show opens the full-screen placeholder template with its countdown;
// otherwise the advertisement counts as watched once its seconds have passed, unless a test
// ends it first with `FinishShow`.
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/publisher/MediationService.h"
#include "game/services/publisher/MediationStandInSettings.h"

class MediationStandIn : public MediationService, public engine::Trackable {
 public:
  static constexpr const char* kLabel = "Mediation";
  static constexpr int kNoFillCode = 204;
  static constexpr int kNetworkErrorCode = -1;
  static constexpr int kDisplayErrorCode = -2;
  static constexpr int kNotInitializedCode = -3;

  explicit MediationStandIn(MediationStandInSettings settings = {});

  void SetUserConsent(bool consent) override;
  void SetAgeRestrictedUser(bool restricted) override;
  void SetDoNotSell(bool doNotSell) override;
  void SetSdkKey(const std::string& key) override;
  void SetCreativeDebuggerEnabled(bool enabled) override;
  void InitializeSdk(const std::vector<std::string>& adUnitIds) override;
  void LoadRewarded(const std::string& adUnitId) override;
  bool IsRewardedReady(const std::string& adUnitId) const override;
  void ShowRewarded(const std::string& adUnitId) override;
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void OpenDebugger() override;

  // --- Scripting (tests, and the settings record through `MediationStandInSettings`) ---
  MediationStandInSettings& settings() { return _settings; }
  /// The next `count` loads fail with a network error (on top of none left).
  void FailNextLoads(int count) { _failedLoadsLeft = count; }
  /// Opens the placeholder template for rewarded shows (the windowed game).
  void SetShowPlaceholder(bool show) { _showPlaceholder = show; }
  /// True from the display of a rewarded advertisement to its close.
  bool isShowing() const { return _showing; }
  /// Ends the rewarded advertisement now showing: watched (reward, then close) or closed early
  /// (close only). The callbacks come in the next frame. Nothing when none shows.
  void FinishShow(bool watched);

 private:
  enum class Kind { Rewarded, Interstitial };
  engine::Routine AnswerInit();
  engine::Routine AnswerLoad(Kind kind, std::string adUnitId);
  engine::Routine RunShow(std::string adUnitId);
  MediationAdInfo Info(const std::string& adUnitId) const;
  void Record(const std::string& call);

  MediationStandInSettings _settings;
  int _failedLoadsLeft = 0;
  bool _showPlaceholder = false;
  bool _initialized = false;
  std::map<std::string, bool> _ready;
  bool _showing = false;
  bool _showEnded = false;
  bool _showWatched = false;
};
