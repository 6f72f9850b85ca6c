#pragma once
// A headless runtime for the publisher SDK: the frame scheduler, an in-memory preference store,
// fresh SDK statics and scripted stand-ins in every outside-service slot, and a "Settings"
// record built in code (every service on, the shipped record's shape).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/device/Device.h"
#include "engine/services/device/DeviceStandIn.h"
#include "engine/ui/Ui.h"
#include "game/foundation/TimerExtension.h"
#include "game/services/publisher/AdvertisingManager.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/MediationAdvertisingConfiguration.h"
#include "game/services/publisher/MediationStandIn.h"
#include "game/services/publisher/MetricsServiceComponent.h"
#include "game/services/publisher/OutsideServices.h"
#include "game/services/publisher/PublisherKinds.h"
#include "game/services/publisher/QorWrenHelper.h"
#include "game/services/publisher/StandInJournal.h"
#include "game/services/publisher/WrenAnalytics.h"
#include "game/services/publisher/WrenPluginStandIn.h"

inline constexpr const char* kRewardedUnit = "android-rewarded-unit-0001";
inline constexpr const char* kInterstitialUnit = "android-interstitial-unit-0001";
inline constexpr const char* kBannerUnit = "android-banner-unit-0001";
inline constexpr const char* kPolicyLink = "https://example.com/privacy";

class PublisherFixture : public ::testing::Test {
 protected:
  /// `assetsPath` empty: the game's assets (the consent pop-up and placeholder templates).
  /// `modules`: engine modules the runtime runs with (none: the runtime's core alone), also
  /// after `Restart`.
  explicit PublisherFixture(std::string assetsPath = GAME_ASSETS_DIR, std::vector<engine::EngineModule> modules = {})
      : modules_(std::move(modules)) {
    RegisterPublisherKinds();
    engine::Ui::RegisterKinds();  // the pop-up and placeholder templates are interface trees
    TimerExtension::Reset();
    TimerExtension::RegisterStartupHook();
    ResetSdk();
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>(prefsData));
    engine::RuntimeOptions options;
    options.assetsPath = std::move(assetsPath);
    options.modules = modules_;
    runner = std::make_unique<engine::HeadlessRunner>(options);
    engine::Application::SetPlaying(true);
  }

  ~PublisherFixture() override {
    runner.reset();
    ResetSdk();
    engine::Preferences::Close();
    engine::Resources::UnloadAll();
    TimerExtension::Reset();
    engine::Application::SetPlaying(false);
  }

  /// Fresh SDK statics and stand-ins that answer in the next frame.
  void ResetSdk() {
    Kestrova::ResetStatics();
    WrenAnalytics::ResetInstances();
    OutsideServices::InstallStandIns();
    engine::Device::Install(nullptr);
    StandInJournal::Clear();
    MediationStandInSettings fast;
    fast.InitSeconds = 0;
    fast.LoadSeconds = 0;
    fast.AdSeconds = 1;
    mediation = OutsideServices::Install(std::make_unique<MediationStandIn>(fast));
    metrics = OutsideServices::Install(std::make_unique<MetricsStandIn>());
    attribution = OutsideServices::Install(std::make_unique<AttributionStandIn>("device-identifier-1234"));
    appAnalytics = OutsideServices::Install(std::make_unique<AppAnalyticsStandIn>());
    social = OutsideServices::Install(std::make_unique<SocialStandIn>());
    wren = OutsideServices::Install(std::make_unique<WrenPluginStandIn>());
  }

  /// The record every test starts from: the policy on, every service on, mediation with the
  /// three kinds and their units.
  static std::unique_ptr<Settings> FullSettings() {
    auto s = std::make_unique<Settings>();
    s->PrivacyPolicySettings.IsPrivacyPolicyEnabled = true;
    s->PrivacyPolicySettings.AndroidPrivacyPolicyLink = kPolicyLink;
    s->PrivacyPolicySettings.IOSPrivacyPolicyLink = "https://example.com/ios";
    s->AnalyticsSettings.IsAttributionEnabled = true;
    s->MetricsSettings.MetricsApiKey = "metrics-secret-key";
    s->AttributionSettings.AttributionAndroidDevKey = "attribution-secret-key";
    s->AttributionSettings.IosAppId = "app-identifier-0001";
    s->AdvertisingSettings.IsMediationEnabled = true;
    s->AdvertisingSettings.SupportedAdModules = AdType::RewardedVideo | AdType::Interstitial | AdType::Banner;
    s->MediationSdkSettings.SdkKey = "mediation-secret-key";
    s->MediationSdkSettings._adModulesSettings = {{AdType::RewardedVideo, "ios-r", kRewardedUnit},
                                                  {AdType::Interstitial, "ios-i", kInterstitialUnit},
                                                  {AdType::Banner, "ios-b", kBannerUnit}};
    return s;
  }

  /// Caches `FullSettings()`, changed by `edit`, as the "Settings" record.
  Settings& UseSettings(const std::function<void(Settings&)>& edit = {}) {
    auto s = FullSettings();
    if (edit) edit(*s);
    return *static_cast<Settings*>(engine::Resources::Add(Settings::kPath, std::move(s)));
  }

  /// The SDK's object as the start-up scene holds it: `Kestrova` with the consent pop-up
  /// template, the metrics component on a child, and the bridge's starter beside it.
  Kestrova* MakeSdk(bool withMetrics = true, bool withPopUp = true) {
    engine::Object* o = engine::Object::Create("Kestrova");
    auto* sdk = o->AddComponent<Kestrova>();
    if (withPopUp) {
      auto* tpl = engine::Resources::Load<engine::Template>("prefabs/publisher/PrivacyPolicy");
      EXPECT_NE(tpl, nullptr);
      if (tpl) sdk->_privacyPolicy = tpl->root();
    }
    if (withMetrics) engine::Object::Create("Metrics", o)->AddComponent<MetricsServiceComponent>();
    auto* helper = engine::Object::Create("QorWrenHelper")->AddComponent<QorWrenHelper>();
    helper->androidApiKey = "wren-secret-key";
    return sdk;
  }

  /// What the game's start-up does with the policy off: registers mediation, makes the SDK
  /// and runs frames until a rewarded advertisement is loaded.
  void StartWithAdvertising(const std::function<void(Settings&)>& edit = {}) {
    UseSettings([&](Settings& s) {
      s.PrivacyPolicySettings.IsPrivacyPolicyEnabled = false;
      if (edit) edit(s);
    });
    MediationAdvertisingConfiguration::Configure();
    MakeSdk();
    Step(4);
  }

  void Step(int frames = 1) { runner->Step(frames); }

  /// The game stops and starts again: scenes and statics go, the stored preferences stay.
  void Restart() {
    const MediationStandInSettings kept = mediation->settings();
    runner.reset();
    ResetSdk();
    mediation->settings() = kept;
    TimerExtension::Reset();
    TimerExtension::RegisterStartupHook();
    engine::RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules = modules_;
    runner = std::make_unique<engine::HeadlessRunner>(options);
  }

  /// The calls of the stand-ins made in `frame`, as "Service.Call".
  static std::vector<std::string> CallsInFrame(int64_t frame) {
    std::vector<std::string> out;
    for (const StandInCall& c : StandInJournal::Calls())
      if (c.frame == frame) out.push_back(c.service + "." + c.call);
    return out;
  }

  /// The JSON of each "logEvent" the plug-in was sent, by event name.
  std::vector<std::pair<std::string, std::string>> WrenEvents() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& c : wren->calls("logEvent"))
      out.emplace_back(std::get<std::string>(c.args[1]), c.args.size() > 2 ? std::get<std::string>(c.args[2]) : "");
    return out;
  }

  /// The JSON properties of every "logEvent" of `event`, in order.
  std::vector<std::string> WrenJsonOf(const std::string& event) const {
    std::vector<std::string> out;
    for (const auto& [name, json] : WrenEvents())
      if (name == event) out.push_back(json);
    return out;
  }

  std::vector<engine::EngineModule> modules_;
  std::shared_ptr<engine::MemoryPreferenceStore::Data> prefsData = std::make_shared<engine::MemoryPreferenceStore::Data>();
  std::unique_ptr<engine::HeadlessRunner> runner;
  MediationStandIn* mediation = nullptr;
  MetricsStandIn* metrics = nullptr;
  AttributionStandIn* attribution = nullptr;
  AppAnalyticsStandIn* appAnalytics = nullptr;
  SocialStandIn* social = nullptr;
  WrenPluginStandIn* wren = nullptr;
};
