/*
 * Runs the start-up of the outside services and then links the game to them. `OnStart` launches
 * one routine that starts metrics, waits at the consent gate, and starts advertising and the
 * remaining services. Advertising events flow from the `AdvertisingManager` through the private
 * handlers, which filter them by result and raise the static events. Game events flow the other
 * way, through `WithData` into the metrics sender, with level milestones also going to attribution
 * and app analytics. The manager, the analytics objects and the flags are shared by the whole
 * process, so `Subscribe` and `ResetStatics` have to keep them in step.
 */
#include "game/services/publisher/Kestrova.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/CachedRecord.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/services/publisher/AdvertisingManager.h"
#include "game/services/publisher/AppAnalyticsEvents.h"
#include "game/services/publisher/AttributionEvents.h"
#include "game/services/publisher/BannerAnalyticsImplementor.h"
#include "game/services/publisher/InterstitialAnalyticsImplementor.h"
#include "game/services/publisher/MediationAdvertisingConfiguration.h"
#include "game/services/publisher/MetricsEvents.h"
#include "game/services/publisher/MetricsServiceComponent.h"
#include "game/services/publisher/OutsideServices.h"
#include "game/services/publisher/RewardedVideoAnalyticsImplementor.h"
#include "game/services/publisher/ServiceLabels.h"

namespace {

// Members are destroyed in reverse order of declaration, so `manager` goes before `analytics`;
// swapping the two would leave the tracker with dangling pointers during destruction.
struct Statics {
  // The analytics outlive the manager, whose tracker points at them.
  std::vector<std::unique_ptr<IAdTypeAnalytics>> analytics;
  std::unique_ptr<AdvertisingManager> manager = std::make_unique<AdvertisingManager>();
};

// Built on the first call, so code running during static initialization in another source file can
// use it without depending on the order of initialization.
Statics& S() {
  static Statics s;
  return s;
}

engine::CachedRecord<Settings>& SettingsRecord() {
  static engine::CachedRecord<Settings> record(Settings::kPath, "Settings");
  return record;
}

// Two entries give "[a, x] [b, y]", with the blank added only once something has been written; an
// empty list gives an empty string.
std::string Pairs(const AnalyticsParams& parameters) {
  std::string out;
  for (const auto& [key, value] : parameters) out += (out.empty() ? "[" : " [") + key + ", " + value.LogText() + "]";
  return out;
}

}  // namespace

// --- Settings and log lines ---

const Settings& Kestrova::Settings() {
  // The callback reports through `LogError`, which needs only the clock and the log. Reading the
  // settings from it would re-enter the load that is still running.
  return SettingsRecord().Get([](const std::string& why) {
    LogError("Settings: " + why + "; running with every outside service disabled");
  });
}

bool Kestrova::ServicesEnabled() {
  // Called for its effect: the record has to be read before `usingDefaults` can tell how the
  // reading went.
  Settings();
  return !SettingsRecord().usingDefaults();
}

std::string Kestrova::LogLine(const std::string& text) {
  // The separators are the invariant "/" and ":" whatever the desktop's locale.
  const engine::DateTime t = engine::Clock::Current().Now();
  // Ten ticks make one microsecond: 1,234,567 ticks past the second become 123456, and 70 ticks
  // become 7, printed as 000007.
  const int64_t micros = (t.ticks % engine::DateTime::kTicksPerSecond) / 10;
  return engine::Format("{0:D2}/{1:D2}/{2:D4} {3:D2}:{4:D2}:{5:D2}.{6:D6}", t.month(), t.day(), t.year(), t.hour(),
                        t.minute(), t.second(), micros) +
         " Kestrova: " + text;
}

void Kestrova::LogInfo(const std::string& text) { engine::Log::Info(LogLine(text)); }
void Kestrova::LogWarning(const std::string& text) { engine::Log::Warning(LogLine(text)); }
void Kestrova::LogError(const std::string& text) { engine::Log::Error(LogLine(text)); }

void Kestrova::LogEvent(const std::string& service, const std::string& eventName) {
  // The typed null selects the pointer overload, which then leaves out the parameters part of the
  // line.
  LogEvent(service, eventName, static_cast<const AnalyticsParams*>(nullptr));
}

void Kestrova::LogEvent(const std::string& service, const std::string& eventName, const AnalyticsParams* parameters) {
  std::string line = "Send Event to " + service + ": " + eventName;
  if (parameters) line += " with parameters: " + Pairs(*parameters);
  LogInfo(line);
}

void Kestrova::LogEvent(const std::string& service, const std::string& eventName,
                        const AttributionParams& parameters) {
  // Copied into the analytics value type so that both kinds of parameters are printed by the same
  // code.
  AnalyticsParams asValues;
  for (const auto& [k, v] : parameters) asValues.emplace_back(k, v);
  LogEvent(service, eventName, &asValues);
}

// --- Static state ---

AdvertisingManager& Kestrova::advertisingManager() { return *S().manager; }

// The pointers are borrowed: they stay valid until `ResetStatics` clears the owners, and the list
// does not follow later additions.
std::vector<IAdTypeAnalytics*> Kestrova::AdTypeAnalyticsList() {
  std::vector<IAdTypeAnalytics*> out;
  for (const auto& a : S().analytics) out.push_back(a.get());
  return out;
}

void Kestrova::ResetStatics() {
  // Must come before the manager is replaced. It also clears `_subscribed`; if that stayed true,
  // the next `Subscribe(true)` would return early and the new manager would have no handlers.
  Subscribe(false);
  // Replaced before the analytics are cleared, because the old manager's tracker still points at
  // them.
  S().manager = std::make_unique<AdvertisingManager>();
  S().analytics.clear();
  OnAdLoaded.Clear();
  OnAdOpened.Clear();
  OnAdClosed.Clear();
  OnAdClicked.Clear();
  OnAdShowFailed.Clear();
  OnRewardedVideoAdRewarded.Clear();
  OnInitialized.Clear();
  LOG.clear();
  OnLogMessage.Clear();
  // Back to "not read yet", so the next completed level takes the mark from the preferences again;
  // the stored value is not erased here.
  _currentNotifiedLevelCompleteValue = -1;
  _startupBegun = false;
  _consentGateSkipped = false;
  AdvertisingSettings::ActiveAdvertisingService.clear();
  MediationAdvertisingConfiguration::Reset();
}

// --- Advertising ---

bool Kestrova::IsAdAvailable(AdType adType) { return advertisingManager().IsAdTypeAvailable(adType); }

void Kestrova::ShowRewardVideo(const std::string& placement) {
  // No callback is passed; the game follows the advertisement through the static events that the
  // handlers below raise.
  advertisingManager().TryShowAdByModule(AdType::RewardedVideo, placement, nullptr);
}

void Kestrova::HideBanner() { advertisingManager().TryHideAdByModule(AdType::Banner, nullptr); }
void Kestrova::LockAd(AdType adType, const std::string& reason) { advertisingManager().LockAd(adType, reason); }
void Kestrova::UnlockAd(AdType adType, const std::string& reason) { advertisingManager().UnlockAd(adType, reason); }
void Kestrova::ValidateIntegration() { advertisingManager().ValidateIntegration(); }
bool Kestrova::IsVideoAdsShowing() { return advertisingManager().IsFullScreenAdShowing(); }
std::string Kestrova::RewardPlacement() { return advertisingManager().GetPlacementForAdType(AdType::RewardedVideo); }

void Kestrova::Subscribe(bool on) {
  // Makes repeated calls harmless: a second `true` would otherwise add each handler twice and
  // raise each game event twice.
  if (on == _subscribed) return;
  _subscribed = on;
  AdvertisingManager& m = advertisingManager();
  if (on) {
    m.OnAdRespond.Add(&Kestrova::HandleRespond);
    m.OnAdOpened.Add(&Kestrova::HandleOpened);
    m.OnAdClosed.Add(&Kestrova::HandleClosed);
    m.OnAdClicked.Add(&Kestrova::HandleClick);
    m.OnAdsFullyWatch.Add(&Kestrova::HandleFullyWatched);
  } else {
    m.OnAdRespond.Remove(&Kestrova::HandleRespond);
    m.OnAdOpened.Remove(&Kestrova::HandleOpened);
    m.OnAdClosed.Remove(&Kestrova::HandleClosed);
    m.OnAdClicked.Remove(&Kestrova::HandleClick);
    m.OnAdsFullyWatch.Remove(&Kestrova::HandleFullyWatched);
  }
}

void Kestrova::HandleRespond(AdType adType, AdActionResultType result, int, std::string) {
  // Failed loads stop here; the game gets no static event for them.
  if (result == AdActionResultType::Success) OnAdLoaded.Raise(adType);
}

void Kestrova::HandleOpened(AdType adType, AdActionResultType result, int, std::string) {
  // Whatever is not Success counts as a failed show, Skip included, unlike in `HandleClosed`.
  if (result == AdActionResultType::Success) OnAdOpened.Raise(adType);
  else OnAdShowFailed.Raise(adType);
}

void Kestrova::HandleClosed(AdType adType, AdActionResultType result, int, std::string) {
  // Skip is a close without the reward and still raises the event; a close with another result,
  // such as Error, is not passed on.
  if (result == AdActionResultType::Success || result == AdActionResultType::Skip) OnAdClosed.Raise(adType);
}

void Kestrova::HandleClick(AdType adType) { OnAdClicked.Raise(adType); }

void Kestrova::HandleFullyWatched(AdType adType, std::string) {
  // The reward event has no argument, so other kinds must be filtered out here; the placement can
  // be had from `RewardPlacement`.
  if (adType == AdType::RewardedVideo) OnRewardedVideoAdRewarded.Raise();
}

// --- Game analytics ---

AnalyticsParams Kestrova::WithData(AnalyticsParams parameters, const AnalyticsParams* data, const std::string& op) {
  if (!data) return parameters;
  for (const auto& [key, value] : *data) {
    // The entry already present wins. With {"level_number": 3} and data {"level_number": 9,
    // "mode": 1}, the result is level_number 3, then mode 1, and one error line. The search covers
    // the growing list, so a key repeated inside `data` is caught too.
    if (Find(parameters, key)) {
      LogError(op + " already contain key " + key);
      continue;
    }
    parameters.emplace_back(key, value);
  }
  return parameters;
}

void Kestrova::NotifyLevelStart(int value, const AnalyticsParams* data) {
  MetricsEvents::Send("game_start_level", WithData({{"level_number", value}}, data, "NotifyLevelStart"));
}

void Kestrova::LevelMilestone(int level) {
  AttributionEvents::LevelMilestone(level);
  AppAnalyticsEvents::LevelMilestone(level);
}

void Kestrova::NotifyLevelCompleted(int value, bool completed, const AnalyticsParams* data) {
  if (completed) {
    // The legacy path reports a milestone on each completion, replays included; the other path
    // reports only a new highest level.
    if (Settings().AnalyticsSettings.UseLegacyEventSystem) {
      LevelMilestone(value);
    } else {
      // A negative mark means it has not been read in this process; storage is read once and the
      // value in memory is used afterwards.
      if (_currentNotifiedLevelCompleteValue < 0)
        _currentNotifiedLevelCompleteValue = engine::Preferences::GetInt(kCurrentNotifiedLevelCompleteKey, 0);
      // With a stored mark of 5, completing level 4 or 5 reports nothing, while completing 7
      // reports 7 and raises the mark to 7. Level 6 completed after that is not reported.
      if (_currentNotifiedLevelCompleteValue < value) {
        LevelMilestone(value);
        _currentNotifiedLevelCompleteValue = value;
        engine::Preferences::SetInt(kCurrentNotifiedLevelCompleteKey, value);
      }
    }
  }
  // Outside the milestone test, so replays and failures are sent as well.
  MetricsEvents::Send(completed ? "game_complete_level" : "game_fail_level",
                      WithData({{"level_number", value}}, data, "NotifyLevelCompleted"));
}

void Kestrova::NotifyCustomEvent(const std::string& eventName, const AnalyticsParams& pairs) {
  // Starts from an empty list so that `WithData` can find keys repeated within `pairs`; the first
  // of them is kept.
  MetricsEvents::Send(eventName, WithData({}, &pairs, "NotifyCustomEvent"));
}

void Kestrova::NotifyStartBuildCar(int levelNum, int countAttempts) {
  MetricsEvents::Send("start_build_car", {{"level_number", levelNum}, {"count_attempts", countAttempts}});
}

void Kestrova::NotifyEndBuildCar(int levelNum, int countAttempts, const std::string& placement) {
  MetricsEvents::Send("end_build_car",
                      {{"level_number", levelNum}, {"count_attempts", countAttempts}, {"placement", placement}});
}

// --- Consent ---

void Kestrova::SetGdprKey(int value) { engine::Preferences::SetInt(kGdprKey, value); }

std::string Kestrova::GetPrivatePolicyLink() { return Settings().PrivacyPolicySettings.AndroidPrivacyPolicyLink; }

bool Kestrova::ConsentGateOpen() {
  // Any one of the three conditions opens the gate. `_consentGateSkipped` lives only in memory, so
  // a skipped gate stores no consent and the next process checks again.
  return !Settings().PrivacyPolicySettings.IsPrivacyPolicyEnabled || engine::Preferences::GetInt(kGdprKey, 0) != 0 ||
         _consentGateSkipped;
}

void Kestrova::SetDataProcessingOptions() {
  OutsideServices::SocialAdNetwork().SetDataProcessingOptions({"LDU"}, 0, 0);
}

// --- Start-up ---

void Kestrova::OnCreate() {
  // A scene opened for editing keeps the component where the file has it, so it is saved back.
  if (!object().parent() && engine::Application::isPlaying()) engine::Object::DontDestroyOnLoad(&object());
}

void Kestrova::OnStart() {
  if (_startupBegun) {
    LogWarning("A second SDK component does not start the services again");
    return;
  }
  // Static and set before the routine starts, so another component's `OnStart` finds it set even
  // while the first is still waiting for consent.
  _startupBegun = true;
  engine::StartRoutine(this, StartUp());
}

void Kestrova::OnTeardown() {
  if (_startupBegun) Subscribe(false);
}

engine::Routine Kestrova::StartUp() {
  // Decided once, before the wait, so the services after the gate follow the same decision as
  // metrics.
  const bool services = ServicesEnabled();
  // 1. The metrics service.
  if (services) StartMetrics();
  // 2. The consent gate.
  if (Settings().PrivacyPolicySettings.IsPrivacyPolicyEnabled && engine::Preferences::GetInt(kGdprKey, 0) == 0) {
    if (!_privacyPolicy) {
      // Without this flag `ConsentGateOpen` would stay false, as no pop-up exists through which
      // consent could be stored.
      _consentGateSkipped = true;
      LogError("The consent pop-up template (_privacyPolicy) is missing; starting without asking for consent");
    } else {
      engine::Ref<engine::Object> popup = engine::Object::Instantiate(*_privacyPolicy);
      // Polls the preference, not the pop-up: `SetGdprKey` with a nonzero value ends the wait,
      // whoever calls it.
      engine::WaitUntil consented{[] { return engine::Preferences::GetInt(kGdprKey, 0) != 0; }};
      co_await consented;
      // The pop-up may have gone during the wait, so the reference is tested before it is
      // destroyed.
      if (engine::Object* p = popup.get()) engine::Object::Destroy(p);
    }
  }
  // 3. The rest, in this frame (the record is read again: the wait may have lasted long).
  const ::Settings& settings = Settings();
  LogInfo(engine::Format("Use Legacy Event System: {0}", settings.AnalyticsSettings.UseLegacyEventSystem ? "True" : "False"));
  // Not tied to `services`: the manager is subscribed and initialized even when the settings are
  // defaults.
  StartAdvertising();
  if (services) {
    StartSocial();
    StartGameMetrics();
    if (settings.AnalyticsSettings.IsAttributionEnabled) StartAttribution();
    StartAppAnalytics();
  }
  // 4. At the end of this frame.
  co_await engine::WaitEndOfFrame{};
  // Listeners added earlier in this frame, even after the services started, are still told.
  if (!OnInitialized.Empty()) OnInitialized.Raise();
}

void Kestrova::StartMetrics() {
  auto* metrics = object().GetComponentInChildren<MetricsServiceComponent>();
  // A missing component costs only the metrics service: the error is logged and the start-up goes
  // on.
  if (!metrics) {
    LogError(std::string(ServiceLabels::kMetrics) + " doesn't exist");
    return;
  }
  LogInfo(std::string("Initialize ") + ServiceLabels::kMetrics);
  metrics->Initialize(Settings().MetricsSettings.MetricsApiKey);
}

void Kestrova::StartAdvertising() {
  LogInfo("Advertising Initialization");
  const ::Settings& settings = Settings();
  const auto& services = AdvertisingSettings::ActiveAdvertisingService;
  // With no active service no analytics are made, and the manager gets an empty list.
  if (!services.empty()) {
    const AdType kinds = settings.AdvertisingSettings.SupportedAdModules;
    // `kinds` is a set of flags, each tested on its own: RewardedVideo and Banner together give
    // two objects, in that order.
    if (HasFlag(kinds, AdType::RewardedVideo)) S().analytics.push_back(std::make_unique<RewardedVideoAnalyticsImplementor>());
    if (HasFlag(kinds, AdType::Interstitial)) S().analytics.push_back(std::make_unique<InterstitialAnalyticsImplementor>());
    if (HasFlag(kinds, AdType::Banner)) S().analytics.push_back(std::make_unique<BannerAnalyticsImplementor>());
  }
  // Built after the objects above, since `AdTypeAnalyticsList` copies the pointers that exist at
  // the time of the call.
  AdvertisingManagerSettings managerSettings{services, AdTypeAnalyticsList()};
  // Done before `Initialize`, so that events raised while the manager starts already reach the
  // game.
  Subscribe(true);
  advertisingManager().Initialize(managerSettings);
}

void Kestrova::StartSocial() {
  LogInfo(std::string("Initialize ") + ServiceLabels::kSocial);
  OutsideServices::SocialAdNetwork().Initialize();
  // Tracking is set from the completion callback because `ActivateApp` needs a service that
  // reports itself initialized.
  OutsideServices::Social().Initialize([] { AdvertiserTracking(true); });
}

void Kestrova::AdvertiserTracking(bool enabled) {
  SocialService& social = OutsideServices::Social();
  social.SetAdvertiserTracking(enabled);
  social.SetAdvertiserIdCollection(enabled);
  // The callback alone is not taken as proof of success; the state is asked again before
  // activation.
  if (social.IsInitialized()) social.ActivateApp();
  else LogError(std::string(ServiceLabels::kSocial) + " SDK is not initialized");
}

void Kestrova::StartGameMetrics() {
  LogInfo(std::string("Initialize ") + ServiceLabels::kGameMetrics);
  GameMetricsService& ga = OutsideServices::GameMetrics();
  ga.Initialize();
  const AdvertisingSettings& ads = Settings().AdvertisingSettings;
  // The two switches are independent, so both subscriptions can be made in one start-up.
  if (ads.IsAltMediationEnabled) ga.SubscribeAltMediationImpressions();
  if (ads.IsMediationEnabled) ga.SubscribeMediationImpressions();
}

void Kestrova::StartAttribution() {
  LogInfo(std::string("Initialize ") + ServiceLabels::kAttribution);
  AttributionService& attribution = OutsideServices::Attribution();
  const AttributionSettings& s = Settings().AttributionSettings;
  attribution.SetDebugOutput(false);
  // The keys are handed over before `Start` and the revenue connector, which follow in this order.
  attribution.Initialize(s.AttributionAndroidDevKey, s.IosAppId);
  attribution.Start();
  attribution.StartRevenueConnector();
}

void Kestrova::StartAppAnalytics() {
  LogInfo(std::string("Initialize ") + ServiceLabels::kAppAnalytics);
  // The continuation runs on the service's worker: it only logs (the log is thread-safe) or
  // sets the log level, on the service that was asked (it waits for its worker when it goes).
  AppAnalyticsService& app = OutsideServices::AppAnalytics();
  app.CheckDependenciesAsync([&app](AppAnalyticsDependencyStatus status) {
    if (status != AppAnalyticsDependencyStatus::Available) {
      // Written straight to the engine log, not through `LogError`, so the line has no time or
      // "Kestrova:" prefix and the clock is not read on the worker.
      engine::Log::Error(engine::Format(std::string("Could not resolve all ") + ServiceLabels::kAppAnalytics +
                                            " dependencies: {0}",
                                        AppAnalyticsDependencyStatusName(status)));
      return;
    }
    // Reached only when the dependencies are available; with another status the default instance
    // is left untouched.
    app.TouchDefaultInstance();
    app.SetLogLevel(1);
  });
}

void Kestrova::Register() {
  engine::Kind<Kestrova>("Kestrova").Field("_privacyPolicy", &Kestrova::_privacyPolicy);
}
