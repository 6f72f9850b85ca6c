#pragma once
// The publisher SDK's facade: one component of the start-up scene that persists to the end of
// the process and offers its services to the game as static operations and events. In its
// first frame it starts the outside services in a fixed order, holding the game behind the
// consent pop-up until the privacy policy is accepted, and raises `OnInitialized` at the end of
// the frame the services started in.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/publisher/AdActionResultType.h"
#include "game/services/publisher/AdType.h"
#include "game/services/publisher/AnalyticsValue.h"
#include "game/services/publisher/AttributionService.h"
#include "game/services/publisher/IAdTypeAnalytics.h"
#include "game/services/publisher/Settings.h"

class AdvertisingManager;

class Kestrova : public engine::Component {
 public:
  // --- Designer field ---
  /// The consent pop-up: an interface template whose root carries a `PrivacyPolicyController`
  /// with its accept and link buttons bound to it.
  engine::Ref<engine::Object> _privacyPolicy;

  static constexpr const char* kVersion = "1.9.14";
  /// 0 (absent) until the privacy policy is accepted, then 1.
  static constexpr const char* kGdprKey = "KestrovaGDPR";
  /// The highest completed level already reported as a milestone.
  static constexpr const char* kCurrentNotifiedLevelCompleteKey = "CurrentNotifiedLevelCompleteKey";

  // --- Static events, in declaration order ---
  /// An advertisement of that kind finished loading.
  static inline engine::Event<AdType> OnAdLoaded;
  static inline engine::Event<AdType> OnAdOpened;
  /// An advertisement closed, with or without its reward.
  static inline engine::Event<AdType> OnAdClosed;
  static inline engine::Event<AdType> OnAdClicked;
  static inline engine::Event<AdType> OnAdShowFailed;
  /// A rewarded advertisement granted its reward (always before its close).
  static inline engine::Event<> OnRewardedVideoAdRewarded;
  /// The start-up has run; raised once, at the end of the frame the services started in.
  static inline engine::Event<> OnInitialized;

  // --- Advertising ---
  /// True when an advertisement of that kind can be shown now.
  static bool IsAdAvailable(AdType adType);
  /// Asks for a rewarded advertisement for `placement`; nothing is reported when none shows.
  static void ShowRewardVideo(const std::string& placement);
  static void HideBanner();
  static void LockAd(AdType adType, const std::string& reason);
  static void UnlockAd(AdType adType, const std::string& reason);
  static void ValidateIntegration();
  /// True while a full-screen advertisement shows.
  static bool IsVideoAdsShowing();
  /// The placement of the current or last rewarded request.
  static std::string RewardPlacement();

  // --- Game analytics (the game flow tells these) ---
  /// "game_start_level" {"level_number": value, then `data`}; `value` is the level number
  /// (index + 1). A key of `data` already present is dropped with an error line.
  static void NotifyLevelStart(int value, const AnalyticsParams* data = nullptr);
  /// On completion the level milestone first; then "game_complete_level" or
  /// "game_fail_level" {"level_number": value, then `data`}.
  static void NotifyLevelCompleted(int value, bool completed, const AnalyticsParams* data = nullptr);
  /// `eventName` with `pairs` in order; a repeated key is dropped with an error line.
  static void NotifyCustomEvent(const std::string& eventName, const AnalyticsParams& pairs);
  /// "start_build_car" {"level_number", "count_attempts"}.
  static void NotifyStartBuildCar(int levelNum, int countAttempts);
  /// "end_build_car" {"level_number", "count_attempts", "placement"}.
  static void NotifyEndBuildCar(int levelNum, int countAttempts, const std::string& placement);

  // --- Consent ---
  /// Stores `value` under "KestrovaGDPR" (no forced write to disk).
  static void SetGdprKey(int value);
  /// The Android privacy-policy link (on every platform).
  static std::string GetPrivatePolicyLink();
  /// True once the game may open past the start-up scene: consent stored, the privacy policy
  /// switched off, or the start-up went on without its missing pop-up.
  static bool ConsentGateOpen();
  /// The social advertisement network's data-processing options: "LDU", country 0, state 0.
  static void SetDataProcessingOptions();

  // --- Settings and log lines ---
  /// The "Settings" record, loaded on first use. A missing or unreadable record gives one
  /// error line and a record of defaults with which no outside service is started.
  static const ::Settings& Settings();
  /// False while the settings are the defaults of a missing record.
  static bool ServicesEnabled();
  /// "MM/dd/yyyy HH:mm:ss.ffffff Kestrova: <text>" (local time), at info, warning or error.
  static void LogInfo(const std::string& text);
  static void LogWarning(const std::string& text);
  static void LogError(const std::string& text);
  static std::string LogLine(const std::string& text);
  /// The SDK's in-memory log text, which the debug panel's console shows. Nothing in the game
  /// appends to it (the log lines above go to the engine log), so it stays empty.
  static inline std::string LOG;
  /// Raised with each line appended to `LOG` (never, as nothing appends).
  static inline engine::Event<std::string> OnLogMessage;
  /// Empties `LOG`.
  static void CleanLog() { LOG.clear(); }
  /// "Send Event to <service>: <name>", then with parameters (an empty map too)
  /// " with parameters: " and the pairs as "[key, value]" joined by a blank.
  static void LogEvent(const std::string& service, const std::string& eventName);
  static void LogEvent(const std::string& service, const std::string& eventName, const AnalyticsParams* parameters);
  static void LogEvent(const std::string& service, const std::string& eventName, const AttributionParams& parameters);

  // --- Static state ---
  /// Made with the class, before any service starts; lives to the end of the process.
  static AdvertisingManager& advertisingManager();
  /// The per-kind analytics the advertising start-up step made.
  static std::vector<IAdTypeAnalytics*> AdTypeAnalyticsList();
  /// Back to the state of a new process (tests and tools).
  static void ResetStatics();

  // --- Lifecycle ---
  void OnCreate() override;
  void OnStart() override;
  void OnTeardown() override;

  static void Register();

 private:
  engine::Routine StartUp();
  void StartMetrics();
  static void StartAdvertising();
  static void StartSocial();
  static void AdvertiserTracking(bool enabled);
  static void StartGameMetrics();
  static void StartAttribution();
  static void StartAppAnalytics();
  static AnalyticsParams WithData(AnalyticsParams parameters, const AnalyticsParams* data, const std::string& op);
  static void LevelMilestone(int level);

  static void HandleRespond(AdType adType, AdActionResultType result, int errorCode, std::string errorDescription);
  static void HandleOpened(AdType adType, AdActionResultType result, int errorCode, std::string errorDescription);
  static void HandleClosed(AdType adType, AdActionResultType result, int errorCode, std::string errorDescription);
  static void HandleClick(AdType adType);
  static void HandleFullyWatched(AdType adType, std::string placement);
  static void Subscribe(bool on);

  /// The level high-water mark, -1 until read from storage.
  static inline int _currentNotifiedLevelCompleteValue = -1;
  static inline bool _startupBegun = false;
  static inline bool _consentGateSkipped = false;
  static inline bool _subscribed = false;
};
