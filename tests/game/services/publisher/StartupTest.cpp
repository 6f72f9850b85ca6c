// The SDK's start-up across frames: the metrics service, the consent gate with its pop-up, the
// services in their order in the frame the gate opens, and `OnInitialized` at the end of it.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "PublisherFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Notes the frame of its last late update, so a listener can tell it ran after them.
struct LateProbe : Component {
  static inline int64_t lastLateFrame = -1;
  void OnLateFrame() override { lastLateFrame = Time::frameCount(); }
};

// Records how a raise of `OnInitialized` looks from outside: the frame, the last late update and
// whether the pop-up could still be found. The listener is added in the constructor, before a test
// makes the SDK, so a raise in the first frame is caught as well.
class Startup : public PublisherFixture {
 protected:
  Startup() {
    // The field is static and outlives a test; a frame number left by an earlier one would pass
    // for a late update of this one.
    LateProbe::lastLateFrame = -1;
    Object::Create("Probe")->AddComponent<LateProbe>();
    Kestrova::OnInitialized.Add([this] {
      initializedFrames.push_back(Time::frameCount());
      // Equal to the current frame only if the probe's late update came before the raise; a raise
      // ahead of it in frame 5 would record 4.
      lateFrameAtInitialized = LateProbe::lastLateFrame;
      popUpAtInitialized = Object::Find("PrivacyPolicy") != nullptr;
    });
  }

  // Looks the button up anew on each call. Null when the pop-up is gone, the child is missing or
  // it has no Button, so callers assert on the result before `Click`.
  static Button* PopUpButton(const char* name) {
    Object* popup = Object::Find("PrivacyPolicy");
    Object* button = popup ? popup->FindChild(std::string("Panel/") + name) : nullptr;
    return button ? button->GetComponent<Button>() : nullptr;
  }

  std::vector<int64_t> initializedFrames;
  // -2 keeps "not raised" apart from -1, which is "raised before any late update".
  int64_t lateFrameAtInitialized = -2;
  bool popUpAtInitialized = false;
};

// The services of step 3, in their order, as the stand-ins were asked.
const std::vector<std::string> kServicesInOrder = {
    "Mediation.SetUserConsent(true)",
    "Mediation.SetAgeRestrictedUser(false)",
    "Mediation.SetDoNotSell(false)",
    "Mediation.SetSdkKey(key set)",
    "Mediation.SetCreativeDebuggerEnabled(false)",
    "SocialAdNetwork.SetDataProcessingOptions([LDU], 0, 0)",
    "Mediation.InitializeSdk([****0001, ****0001, ****0001])",
    "SocialAdNetwork.Initialize()",
    "Social.Initialize()",
    "GameMetrics.Initialize()",
    "GameMetrics.SubscribeMediationImpressions()",
    "Attribution.SetDebugOutput(false)",
    "Attribution.Initialize(key set, ****0001)",
    "Attribution.Start()",
    "Attribution.StartRevenueConnector()",
    "AppAnalytics.CheckDependenciesAsync()",
};

// Frame 1 starts the metrics service and shows the pop-up, 2 to 4 pass with nothing new, the click
// falls between 4 and 5, and 5 starts the services and raises `OnInitialized`. Two further frames
// let the late answers arrive.
TEST_F(Startup, ThePopUpHoldsTheServicesUntilAcceptedThenTheyStartInOrderAndOnInitializedEndsThatFrame) {
  UseSettings();
  MediationAdvertisingConfiguration::Configure();
  MakeSdk();
  // Opened before the first step, as the metrics service's line belongs to the list compared
  // below.
  LogCapture logs;

  Step();  // frame 1: the SDK's first frame
  EXPECT_EQ(CallsInFrame(1), std::vector<std::string>{"Metrics.Activate(key set)"});
  ASSERT_NE(Object::Find("PrivacyPolicy"), nullptr) << "policy on and \"KestrovaGDPR\" 0: the pop-up shows";
  Step(3);
  EXPECT_EQ(StandInJournal::Calls().size(), 1u) << "nothing else starts while consent is not given";
  EXPECT_TRUE(initializedFrames.empty());
  EXPECT_FALSE(Kestrova::ConsentGateOpen());

  ASSERT_NE(PopUpButton("Accept"), nullptr);
  // No frame runs between the click and the checks after it, which tells the button's own effect
  // from that of the next frame.
  PopUpButton("Accept")->Click();
  EXPECT_EQ(Preferences::GetInt("KestrovaGDPR"), 1) << "accepting stores 1 at once";
  EXPECT_TRUE(Kestrova::ConsentGateOpen());
  EXPECT_NE(Object::Find("PrivacyPolicy"), nullptr) << "the button only stores the flag";
  EXPECT_EQ(StandInJournal::Calls().size(), 1u);

  Step();  // frame 5: the next check of the wait sees the flag
  // Compares the whole list, so a missing, extra or swapped call fails, as does a service that
  // starts a frame late.
  EXPECT_EQ(CallsInFrame(5), kServicesInOrder);
  EXPECT_EQ(initializedFrames, std::vector<int64_t>{5});
  EXPECT_EQ(lateFrameAtInitialized, 5) << "raised after the frame's late updates";
  EXPECT_EQ(Object::Find("PrivacyPolicy"), nullptr) << "the start-up destroyed the pop-up by the end of that frame";
  EXPECT_TRUE(popUpAtInitialized) << "the pop-up goes with the frame's deferred destruction, after the raise";

  // The SDK's own lines, in order, in the log line format.
  std::vector<std::string> ours;
  // 11 is the length of the marker " Kestrova: " with both spaces: a line ending in " Kestrova:
  // Initialize Social" gives "Initialize Social". Lines without the marker are passed over.
  for (const auto& [level, line] : logs.lines())
    if (auto at = line.find(" Kestrova: "); at != std::string::npos) ours.push_back(line.substr(at + 11));
  const std::vector<std::string> expected = {"Initialize Metrics",        "Use Legacy Event System: False",
                                             "Advertising Initialization", "Initialize Social",
                                             "Initialize GameMetrics",   "Initialize Attribution",
                                             "Initialize AppAnalytics"};
  EXPECT_EQ(ours, expected);
  EXPECT_FALSE(logs.Contains("secret")) << "no key reaches the log";

  // The bridge starts on the raise, with the attribution service's device identifier.
  const auto init = wren->calls("init");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(std::get<std::string>(init[0].args[2]), "wren-secret-key");
  EXPECT_EQ(std::get<std::string>(init[0].args[3]), "device-identifier-1234");
  ASSERT_EQ(wren->calls("setServer").size(), 1u);
  EXPECT_EQ(std::get<std::string>(wren->calls("setServer")[0].args[1]), "EU1");

  // Later: the social service completes (activation), the app-analytics check answers on its worker.
  Step(2);
  // The answer comes on another thread; reading the log level without this wait would race with
  // it.
  appAnalytics->WaitForDependencyCheck();
  // `CallsOf` drops the service's name and matches it whole, so the `SocialAdNetwork` calls are
  // not in this list. `Initialize()` is from frame 5; the three others follow it.
  EXPECT_EQ(StandInJournal::CallsOf("Social"),
            (std::vector<std::string>{"Initialize()", "SetAdvertiserTracking(true)", "SetAdvertiserIdCollection(true)",
                                      "ActivateApp()"}));
  EXPECT_EQ(appAnalytics->logLevel(), 1);
  EXPECT_EQ(initializedFrames.size(), 1u) << "raised once";
}

// One way to have the gate open from the start: the policy is off, whatever is stored, or consent
// was given in an earlier run.
struct NoGateCase {
  const char* name;
  bool policy;
  int storedConsent;  // -1: none stored
};

void PrintTo(const NoGateCase& c, std::ostream* os) { *os << c.name; }

class StartupWithoutGate : public Startup, public ::testing::WithParamInterface<NoGateCase> {};

// With no pop-up to wait for, the metrics call and the 16 service calls fall together in frame 1,
// and the raise with them.
TEST_P(StartupWithoutGate, EveryStepRunsInTheFirstFrameAndNothingIsStored) {
  const NoGateCase c = GetParam();
  UseSettings([&](Settings& s) { s.PrivacyPolicySettings.IsPrivacyPolicyEnabled = c.policy; });
  if (c.storedConsent >= 0) Preferences::SetInt("KestrovaGDPR", c.storedConsent);
  MediationAdvertisingConfiguration::Configure();
  MakeSdk();
  Step();
  std::vector<std::string> expected = {"Metrics.Activate(key set)"};
  expected.insert(expected.end(), kServicesInOrder.begin(), kServicesInOrder.end());
  EXPECT_EQ(CallsInFrame(1), expected);
  EXPECT_EQ(initializedFrames, std::vector<int64_t>{1});
  EXPECT_FALSE(popUpAtInitialized);
  EXPECT_TRUE(Kestrova::ConsentGateOpen());
  // The row with -1 expects no key; the rows with 0 and 1 expect the key that the test itself
  // stored.
  EXPECT_EQ(Preferences::HasKey("KestrovaGDPR"), c.storedConsent >= 0) << "the start-up never stores consent itself";
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupWithoutGate,
                         ::testing::Values(NoGateCase{"PolicyOff", false, -1}, NoGateCase{"PolicyOffConsentZero", false, 0},
                                           NoGateCase{"ConsentGiven", true, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

// The policy is on and no consent is stored, which would hold the services; without the template
// (second argument false) the start-up reports it and opens the gate in frame 1.
TEST_F(Startup, AMissingPopUpTemplateIsOneErrorAndStartUpGoesOnAsWithThePolicyOff) {
  UseSettings();
  MakeSdk(true, false);
  LogCapture logs;
  Step();
  EXPECT_EQ(logs.Count("consent pop-up template (_privacyPolicy) is missing"), 1) << logs.Joined();
  EXPECT_EQ(initializedFrames, std::vector<int64_t>{1});
  EXPECT_TRUE(Kestrova::ConsentGateOpen()) << "the game is not held behind a pop-up that cannot show";
  EXPECT_FALSE(Preferences::HasKey("KestrovaGDPR"));
  // Counts error lines of any wording, so a second, different error fails too.
  int errors = 0;
  for (const auto& [level, line] : logs.lines()) errors += level == LogLevel::Error;
  EXPECT_EQ(errors, 1) << logs.Joined();
}

// Three failures at once: no metrics service (`MakeSdk(false)`), a social service that does not
// start and a dependency check that answers Missing. They are set before the first frame, which
// then meets them all.
TEST_F(Startup, FailingServicesLogTheirLineAndTheOthersStillStart) {
  UseSettings([](Settings& s) { s.PrivacyPolicySettings.IsPrivacyPolicyEnabled = false; });
  social->SetStarts(false);
  appAnalytics->SetDependencyStatus(AppAnalyticsDependencyStatus::Missing);
  MakeSdk(false);
  LogCapture logs;
  Step();
  EXPECT_EQ(logs.Count("Kestrova: Metrics doesn't exist"), 1);
  EXPECT_TRUE(StandInJournal::CallsOf("Metrics").empty());
  EXPECT_EQ(StandInJournal::CallsOf("Attribution").size(), 4u) << "the other services still start";
  EXPECT_EQ(initializedFrames, std::vector<int64_t>{1});
  // The social service's failure is logged by the second frame and the dependency answer comes
  // from a worker, hence the extra step and the wait before the log is read.
  Step();
  appAnalytics->WaitForDependencyCheck();
  EXPECT_EQ(logs.Count("Kestrova: Social SDK is not initialized"), 1);
  // In a good start `ActivateApp()` follows this call; here it must stay the last.
  EXPECT_EQ(StandInJournal::CallsOf("Social").back(), "SetAdvertiserIdCollection(true)") << "no app activation";
  // The worker's line is the engine's own error, without the SDK's prefix.
  EXPECT_EQ(logs.Count("Could not resolve all AppAnalytics dependencies: Missing"), 1);
  EXPECT_EQ(appAnalytics->logLevel(), 0);
}

// The manager must report completion even with nothing to start, or code waiting on its
// `OnInitialized` would wait forever.
TEST_F(Startup, WithMediationOffTheManagerStillStartsWithNoServiceAndNoAnalytics) {
  UseSettings([](Settings& s) {
    s.PrivacyPolicySettings.IsPrivacyPolicyEnabled = false;
    s.AdvertisingSettings.IsMediationEnabled = false;
  });
  MediationAdvertisingConfiguration::Configure();
  EXPECT_EQ(Object::Find(MediationAdvertisingConfiguration::kObjectName), nullptr);
  MakeSdk();
  bool managerDone = false;
  // Added before the first step so the raise cannot be missed. The expectation inside counts only
  // if the listener runs, which `managerDone` proves.
  Kestrova::advertisingManager().OnInitialized.Add([&](InitializationStatus s) {
    managerDone = true;
    EXPECT_EQ(s, InitializationStatus::None);
  });
  Step(3);
  EXPECT_TRUE(managerDone);
  EXPECT_TRUE(Kestrova::AdTypeAnalyticsList().empty());
  EXPECT_TRUE(StandInJournal::CallsOf("Mediation").empty());
  EXPECT_FALSE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  // `SubscribeMediationImpressions()` is absent, as there is no mediation whose impressions could
  // be reported.
  EXPECT_TRUE(StandInJournal::CallsOf("GameMetrics") == std::vector<std::string>{"Initialize()"});
}

TEST_F(Startup, TheLinkButtonOpensTheAndroidPolicyLink) {
  UseSettings();
  MakeSdk();
  Step();
  ASSERT_NE(PopUpButton("Link"), nullptr);
  PopUpButton("Link")->Click();
  // Unchecked cast: it holds as long as the device in use is a `DeviceStandIn`.
  auto& device = static_cast<DeviceStandIn&>(Device::Get());
  EXPECT_EQ(device.openedUrls(), std::vector<std::string>{kPolicyLink});
  EXPECT_EQ(Preferences::GetInt("KestrovaGDPR"), 0) << "reading the policy is not accepting it";
}

// The second component is made after the first one's start-up has ended, and must leave both the
// journal and `OnInitialized` untouched.
TEST_F(Startup, ASecondSdkComponentDoesNotStartTheServicesAgain) {
  UseSettings([](Settings& s) { s.PrivacyPolicySettings.IsPrivacyPolicyEnabled = false; });
  MakeSdk();
  Step(3);
  // The worker has to finish first, or its late entries could fall after the count is taken.
  appAnalytics->WaitForDependencyCheck();
  const size_t calls = StandInJournal::Calls().size();
  LogCapture logs;
  MakeSdk();
  Step(3);
  EXPECT_EQ(StandInJournal::Calls().size(), calls);
  EXPECT_EQ(logs.Count("second SDK component"), 1);
  EXPECT_EQ(initializedFrames.size(), 1u);
}

// No `UseSettings` here, so `Kestrova::Settings()` reads the shipped record. The capture opens
// before that read, so a fault logged while reading fails the test.
TEST_F(Startup, TheShippedSettingsRecordReadsWithoutAFault) {
  LogCapture logs;
  const Settings& s = Kestrova::Settings();
  EXPECT_TRUE(logs.lines().empty()) << logs.Joined();
  EXPECT_TRUE(Kestrova::ServicesEnabled());
  EXPECT_TRUE(s.PrivacyPolicySettings.IsPrivacyPolicyEnabled);
  EXPECT_TRUE(Kestrova::GetPrivatePolicyLink().starts_with("https://"));
  EXPECT_TRUE(s.AdvertisingSettings.IsMediationEnabled);
  EXPECT_EQ(s.AdvertisingSettings.SupportedAdModules, AdType::RewardedVideo | AdType::Interstitial);
  for (AdType kind : {AdType::RewardedVideo, AdType::Interstitial}) {
    const AdModuleSettings* unit = s.MediationSdkSettings.GetAdModuleSettingsForAdType(kind);
    ASSERT_NE(unit, nullptr) << AdTypeName(kind);
    EXPECT_FALSE(unit->AndroidModuleId.empty());
  }
  EXPECT_FALSE(s.MetricsSettings.MetricsApiKey.empty());
  EXPECT_EQ(s.MediationSdkSettings.DesktopStandIn.PlaceholderTemplate, "prefabs/publisher/RewardedAdPlaceholder");
  // The path is plain text in the record; loading it shows that it names a real template.
  EXPECT_NE(Resources::Load<Template>(s.MediationSdkSettings.DesktopStandIn.PlaceholderTemplate), nullptr);
}

// A missing record: one line, no outside service started, and the game still goes on.
class StartupWithoutSettings : public PublisherFixture {
 protected:
  StartupWithoutSettings() : PublisherFixture(EmptyAssets()) {}
  ~StartupWithoutSettings() override { std::filesystem::remove_all(EmptyAssets()); }
  // Creates the folder if needed and returns the same path on each call in one process, so the
  // constructor and the destructor mean the same folder. The process id keeps test processes
  // running side by side apart.
  static std::string EmptyAssets() {
    auto dir = std::filesystem::temp_directory_path() / ("publisher-no-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
  }
};

// A missing record must not stall the start-up: it runs to its end with the gate open and without
// a call in the journal.
TEST_F(StartupWithoutSettings, RunsWithEveryServiceDisabledAndOneLine) {
  LogCapture logs;
  MediationAdvertisingConfiguration::Configure();
  bool initialized = false;
  Kestrova::OnInitialized.Add([&] { initialized = true; });
  MakeSdk(true, false);
  Step(2);
  EXPECT_EQ(logs.Count("Kestrova: Settings:"), 1) << logs.Joined();
  EXPECT_EQ(logs.Count("every outside service disabled"), 1);
  // The pop-up template is missing too (second argument false), yet one error in all is allowed.
  int errors = 0;
  for (const auto& [level, line] : logs.lines()) errors += level == LogLevel::Error;
  EXPECT_EQ(errors, 1) << logs.Joined();
  EXPECT_FALSE(Kestrova::ServicesEnabled());
  EXPECT_TRUE(StandInJournal::Calls().empty()) << "no outside service is started";
  EXPECT_TRUE(initialized);
  EXPECT_TRUE(Kestrova::ConsentGateOpen());
  EXPECT_FALSE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
}

}  // namespace
