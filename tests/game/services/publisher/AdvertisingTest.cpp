// The advertising manager, its controllers and the mediation modules over the scripted
// mediation stand-in: availability, the showing state, the reward-then-close protocol, locks,
// the load retries with their intervals, and the placeholder advertisement.
#include <gtest/gtest.h>

#include <ostream>

#include "PublisherFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/publisher/MediationAdvertisingServiceImplementor.h"
#include "game/services/publisher/MediationRetry.h"
#include "game/services/publisher/RewardedAdPlaceholder.h"

using namespace engine;

namespace {

// The facade's static events, in the order they were raised.
class Advertising : public PublisherFixture {
 protected:
  // All handlers append to the one vector, so a single comparison checks the order across event
  // types as well as which events came. They capture this, so they are valid only while the
  // fixture object lives.
  Advertising() {
    Kestrova::OnAdLoaded.Add([this](AdType t) { heard.push_back("Loaded " + AdTypeName(t)); });
    Kestrova::OnAdOpened.Add([this](AdType t) { heard.push_back("Opened " + AdTypeName(t)); });
    Kestrova::OnAdClosed.Add([this](AdType t) { heard.push_back("Closed " + AdTypeName(t)); });
    Kestrova::OnAdClicked.Add([this](AdType t) { heard.push_back("Clicked " + AdTypeName(t)); });
    Kestrova::OnAdShowFailed.Add([this](AdType t) { heard.push_back("ShowFailed " + AdTypeName(t)); });
    Kestrova::OnRewardedVideoAdRewarded.Add([this] { heard.push_back("Rewarded"); });
  }

  // Asks for each kind separately and puts its name in the message, so a failure tells which kind
  // was still on offer.
  void ExpectNothingAvailable() {
    for (AdType t : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner})
      EXPECT_FALSE(Kestrova::IsAdAvailable(t)) << AdTypeName(t);
  }

  // Starting the SDK already adds Loaded entries, so tests that look only at a show clear this
  // after StartWithAdvertising.
  std::vector<std::string> heard;
};

TEST_F(Advertising, WatchedToTheEndTheRewardComesBeforeTheCloseAndTheModuleLoadsAgain) {
  StartWithAdvertising();
  ASSERT_TRUE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  EXPECT_TRUE(Kestrova::IsAdAvailable(AdType::Interstitial));
  EXPECT_TRUE(Kestrova::IsAdAvailable(AdType::Banner)) << "the banner module counts as available once started";
  // The banner is available without a Loaded event of its own; only the two full-screen kinds
  // announce their first load.
  EXPECT_EQ(heard, (std::vector<std::string>{"Loaded RewardedVideo", "Loaded Interstitial"}));
  heard.clear();
  LogCapture logs;

  // The showing flag and the placement change inside the call, while Opened arrives with the next
  // step. During that gap all three kinds must already be refused, or a second request could start
  // another show.
  Kestrova::ShowRewardVideo("Reward_end_level");
  EXPECT_TRUE(Kestrova::IsVideoAdsShowing());
  ExpectNothingAvailable();
  EXPECT_EQ(Kestrova::RewardPlacement(), "Reward_end_level");
  EXPECT_TRUE(heard.empty()) << "the service answers later, never inside the call";

  Step();
  EXPECT_EQ(heard, std::vector<std::string>{"Opened RewardedVideo"});
  EXPECT_TRUE(mediation->isShowing());
  // Nothing calls FinishShow here, so the scripted advertisement runs out by itself within these
  // 1.1 seconds and grants its reward.
  runner->StepSeconds(1.1f);
  // The module loads the next one right after the close.
  EXPECT_EQ(heard, (std::vector<std::string>{"Opened RewardedVideo", "Rewarded", "Closed RewardedVideo",
                                             "Loaded RewardedVideo"}));
  EXPECT_FALSE(Kestrova::IsVideoAdsShowing());
  // The trailing space belongs to the logged text, so it has to stay in the expected string.
  EXPECT_EQ(logs.Count("On Mediation AdClosed: AdType = RewardedVideo; AdNetworkName = StandInNetwork; "
                       "Result = Success; Placement: Reward_end_level "),
            1)
      << logs.Joined();
  EXPECT_EQ(StandInJournal::CallsOf("Mediation").back(), "LoadRewarded(****0001)") << "reloaded right after the close";
  Step();
  EXPECT_TRUE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
}

TEST_F(Advertising, ClosedEarlyClosesWithoutTheReward) {
  StartWithAdvertising();
  heard.clear();
  LogCapture logs;
  Kestrova::ShowRewardVideo("fuel_reward");
  Step();
  // The step before this lets the advertisement open first; false ends it without granting the
  // reward.
  mediation->FinishShow(false);
  Step();
  // Only one step follows the finish, so the list ends at the close. The answer to the reload
  // needs a further step, as the placeholder test shows with its Step(2).
  EXPECT_EQ(heard, (std::vector<std::string>{"Opened RewardedVideo", "Closed RewardedVideo"}));
  EXPECT_EQ(logs.Count("Result = Skip; Placement: fuel_reward"), 1) << logs.Joined();
  EXPECT_FALSE(Kestrova::IsVideoAdsShowing());
}

TEST_F(Advertising, AFailedDisplayRaisesShowFailedClearsShowingAndLoadsAgain) {
  StartWithAdvertising();
  mediation->settings().DisplayFails = true;
  heard.clear();
  std::vector<AdActionResultType> results;
  // Goes to the manager instead of the facade because this call takes a callback, which lets the
  // test see the result as well as the events.
  Kestrova::advertisingManager().TryShowAdByModule(AdType::RewardedVideo, "MoneyReward",
                                                   [&](AdActionResultType r) { results.push_back(r); });
  // The failure is reported a frame later, so until then the request counts as showing, just like
  // one that will succeed.
  EXPECT_TRUE(Kestrova::IsVideoAdsShowing());
  Step();
  // A display failure raises ShowFailed alone, with neither Opened nor Closed, so code that waits
  // for a close gets none on this path.
  EXPECT_EQ(heard, std::vector<std::string>{"ShowFailed RewardedVideo"});
  EXPECT_EQ(results, std::vector<AdActionResultType>{AdActionResultType::Error});
  EXPECT_FALSE(Kestrova::IsVideoAdsShowing());
  EXPECT_EQ(StandInJournal::CallsOf("Mediation").back(), "LoadRewarded(****0001)");
}

TEST_F(Advertising, RequestsThatCannotShowAreAnsweredAtOnceAndShowNothing) {
  StartWithAdvertising();
  AdvertisingManager& manager = Kestrova::advertisingManager();
  std::vector<AdActionResultType> first, second;
  manager.TryShowAdByModule(AdType::RewardedVideo, "a", [&](AdActionResultType r) { first.push_back(r); });
  // The refusal reaches its own callback before the call returns. The first request's callback
  // stays pending, and the placement stays "a" because a refused request must not overwrite that
  // of the running show.
  manager.TryShowAdByModule(AdType::RewardedVideo, "b", [&](AdActionResultType r) { second.push_back(r); });
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<AdActionResultType>{AdActionResultType::NotAvailable}) << "one already shows";
  EXPECT_EQ(Kestrova::RewardPlacement(), "a");
  runner->StepSeconds(1.2f);
  EXPECT_EQ(first, std::vector<AdActionResultType>{AdActionResultType::Success}) << "the show's callback at its close";

  Step();
  static_cast<DeviceStandIn&>(Device::Get()).SetInternetReachable(false);
  std::vector<AdActionResultType> offline;
  const size_t calls = StandInJournal::Calls().size();
  heard.clear();
  manager.TryShowAdByModule(AdType::RewardedVideo, "c", [&](AdActionResultType r) { offline.push_back(r); });
  Step(2);
  EXPECT_EQ(offline, std::vector<AdActionResultType>{AdActionResultType::NoInternet});
  EXPECT_EQ(StandInJournal::Calls().size(), calls);
  EXPECT_TRUE(heard.empty());
}

TEST_F(Advertising, AKindStaysLockedUntilEachOfItsReasonsIsRemoved) {
  StartWithAdvertising();
  Kestrova::LockAd(AdType::RewardedVideo, "tutorial");
  // The same reason locked twice is held twice. The first unlock leaves one hold, unlocking
  // "other" removes nothing because that reason was never added, and the second "tutorial" unlock
  // removes the last hold and frees the kind.
  Kestrova::LockAd(AdType::RewardedVideo, "tutorial");
  EXPECT_FALSE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  EXPECT_TRUE(Kestrova::IsAdAvailable(AdType::Interstitial)) << "locks are per kind";
  Kestrova::UnlockAd(AdType::RewardedVideo, "tutorial");
  EXPECT_FALSE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  Kestrova::UnlockAd(AdType::RewardedVideo, "other");
  EXPECT_FALSE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  Kestrova::UnlockAd(AdType::RewardedVideo, "tutorial");
  EXPECT_TRUE(Kestrova::IsAdAvailable(AdType::RewardedVideo));

  LogCapture logs;
  Kestrova::LockAd(AdType::None, "x");
  // A lock takes exactly one kind. None and a combination are each logged and refused whole, so
  // neither the rewarded video nor the banner named in the combination ends up locked.
  Kestrova::LockAd(AdType::RewardedVideo | AdType::Banner, "x");
  EXPECT_EQ(logs.Count("cannot be locked"), 2);
  EXPECT_TRUE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  EXPECT_TRUE(Kestrova::IsAdAvailable(AdType::Banner));
}

TEST_F(Advertising, KindsThatAreNotOneOfTheThreeAndHidesThatCannotWorkAreLoggedNotThrown) {
  StartWithAdvertising();
  LogCapture logs;
  EXPECT_FALSE(Kestrova::IsAdAvailable(AdType::None));
  EXPECT_EQ(logs.Count("Kestrova: None is not implemented!"), 1);
  // A value outside the known kinds gets an empty placement and a log line that shows it as a
  // number.
  EXPECT_EQ(Kestrova::advertisingManager().GetPlacementForAdType(static_cast<AdType>(8)), "");
  EXPECT_EQ(logs.Count("Kestrova: 8 is not implemented!"), 1);

  Kestrova::ShowRewardVideo("x");
  std::vector<AdActionResultType> results;
  auto note = [&](AdActionResultType r) { results.push_back(r); };
  Kestrova::advertisingManager().TryHideAdByModule(AdType::RewardedVideo, note);
  Kestrova::advertisingManager().TryHideAdByModule(AdType::Interstitial, note);
  Kestrova::advertisingManager().TryHideAdByModule(AdType::Banner, note);
  // The results are in call order: the rewarded video and the interstitial cannot be hidden and
  // answer Error, while the banner answers Success.
  EXPECT_EQ(results, (std::vector<AdActionResultType>{AdActionResultType::Error, AdActionResultType::Error,
                                                      AdActionResultType::Success}));
  EXPECT_EQ(logs.Count("HideRewardedVideo method for IRewardedVideo not implemented"), 1);
  EXPECT_EQ(logs.Count("HideInterstitial method for IInterstitial not implemented"), 1);
  // The controller's own flag is already down here although the hide answered Error. The
  // advertisement itself has not ended, and the steps below let it reach its close.
  EXPECT_FALSE(Kestrova::advertisingManager().rewardedController().IsShowing);
  runner->StepSeconds(1.2f);
  EXPECT_FALSE(Kestrova::IsVideoAdsShowing()) << "the advertisement still closes";
}

TEST_F(Advertising, AnErrorResponseIsLoggedWithItsErrorAndRaisesNoStaticEvent) {
  // Scripted before the start because the first load is requested during it. With the rewarded
  // video as the only supported kind, the single failure cannot be used up by an interstitial
  // load.
  mediation->FailNextLoads(1);
  LogCapture logs;
  StartWithAdvertising([](Settings& s) { s.AdvertisingSettings.SupportedAdModules = AdType::RewardedVideo; });
  EXPECT_EQ(logs.Count("On Mediation AdRespond: AdType = RewardedVideo; AdNetworkName = ; Result = Error; "
                       "Error Code: -1; Error: Network error; "),
            1)
      << logs.Joined();
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
}

// Notes the scaled time of every rewarded load request.
struct TimedMediation : MediationStandIn {
  using MediationStandIn::MediationStandIn;
  // Scaled time stops while the time scale is 0, the same clock the retry waits are measured
  // against.
  std::vector<double> loads;
  void LoadRewarded(const std::string& unit) override {
    // Noted before the request is passed on, so loads that are scripted to fail are recorded too.
    loads.push_back(Time::timeAsDouble());
    MediationStandIn::LoadRewarded(unit);
  }
};

TEST_F(Advertising, FailedLoadsRetryAfter2Then4Then8SecondsAndASuccessStartsAgainAt2) {
  // The delay doubles with each failure in a row and stops growing at 64 seconds: 2 for the first,
  // 32 for the fifth, 64 for the sixth and still 64 for the fortieth.
  EXPECT_EQ(MediationRetry::DelaySeconds(1), 2);
  EXPECT_EQ(MediationRetry::DelaySeconds(5), 32);
  EXPECT_EQ(MediationRetry::DelaySeconds(6), 64);
  EXPECT_EQ(MediationRetry::DelaySeconds(40), 64);
  auto* timed = OutsideServices::Install(std::make_unique<TimedMediation>(mediation->settings()));
  mediation = timed;
  timed->FailNextLoads(3);
  StartWithAdvertising([](Settings& s) { s.AdvertisingSettings.SupportedAdModules = AdType::RewardedVideo; });
  // The three waits add up to 2 + 4 + 8 = 14 seconds, so 15 seconds hold the first request and its
  // three retries, four loads in all.
  runner->StepSeconds(15);
  // Asserted because the loop below reads up to index 3.
  ASSERT_EQ(timed->loads.size(), 4u);
  EXPECT_TRUE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  // Each wait runs from the failure, which comes one frame after its request.
  const double frame = runner->delta();
  const double waits[] = {2, 4, 8};
  for (int i = 0; i < 3; ++i) {
    const double gap = timed->loads[i + 1] - timed->loads[i];
    EXPECT_GE(gap, waits[i]) << i;
    // The upper limit leaves room for the failure's one-frame delay and for the wait ending on a
    // frame boundary, with half a frame to spare.
    EXPECT_LE(gap, waits[i] + 2.5 * frame) << i;
  }

  // After a success the next failure waits 2 seconds again.
  timed->FailNextLoads(1);
  Kestrova::ShowRewardVideo("x");
  runner->StepSeconds(1.2f);
  ASSERT_EQ(timed->loads.size(), 5u) << "loaded again after the close";
  // This tells a restarted count from a continued one: after three earlier failures the next
  // doubled wait would be 16 seconds, and no sixth load would come within 2.2.
  runner->StepSeconds(2.2f);
  ASSERT_EQ(timed->loads.size(), 6u);
  EXPECT_LE(timed->loads[5] - timed->loads[4], 2 + 2.5 * frame);
}

TEST_F(Advertising, WhileGameTimeStandsStillTheDelayedReloadWaits) {
  auto* timed = OutsideServices::Install(std::make_unique<TimedMediation>(mediation->settings()));
  mediation = timed;
  timed->FailNextLoads(1);
  StartWithAdvertising([](Settings& s) { s.AdvertisingSettings.SupportedAdModules = AdType::RewardedVideo; });
  ASSERT_EQ(timed->loads.size(), 1u);
  Time::SetTimeScale(0);
  // Five stepped seconds are well past the 2-second wait, so a retry timed on unscaled time would
  // show up here as a second load.
  runner->StepSeconds(5);
  EXPECT_EQ(timed->loads.size(), 1u);
  Time::SetTimeScale(1);
  runner->StepSeconds(2.1f);
  EXPECT_EQ(timed->loads.size(), 2u);
}

TEST_F(Advertising, EveryInterstitialLoadRequestIsReportedWithItsNumbers) {
  mediation->FailNextLoads(2);
  StartWithAdvertising([](Settings& s) { s.AdvertisingSettings.SupportedAdModules = AdType::Interstitial; });
  // Two failures cost waits of 2 and 4 seconds, so the third request, which succeeds, comes at
  // about 6 seconds.
  runner->StepSeconds(7);
  EXPECT_TRUE(Kestrova::IsAdAvailable(AdType::Interstitial));
  // Each attempt sends its own event, not just the first: retry counts the failures so far while
  // num stays at 0.
  EXPECT_EQ(WrenJsonOf("ad_inter_request"), (std::vector<std::string>{R"({"num":0,"retry":0,"med":"mediation"})",
                                                R"({"num":0,"retry":1,"med":"mediation"})",
                                                R"({"num":0,"retry":2,"med":"mediation"})"}));
  int toMetrics = 0;
  // The same events must reach the metrics service too; each comparison adds 0 or 1 to the count.
  for (const auto& e : metrics->events()) toMetrics += e.name == "ad_inter_request";
  EXPECT_EQ(toMetrics, 3);
}

TEST_F(Advertising, AServiceThatFailsToStartIsLoggedAndNothingIsEverAvailable) {
  mediation->settings().InitSucceeds = false;
  LogCapture logs;
  StartWithAdvertising();
  EXPECT_EQ(logs.Count("Kestrova: Service MediationAdvertisingServiceImplementor initialized with status Failed"), 1)
      << logs.Joined();
  runner->StepSeconds(3);
  ExpectNothingAvailable();
  // Initialization being the last mediation call, even after three more seconds, shows that no
  // load was requested.
  EXPECT_EQ(StandInJournal::CallsOf("Mediation").back(), "InitializeSdk([****0001, ****0001, ****0001])")
      << "no module starts";
  Kestrova::ValidateIntegration();
  EXPECT_EQ(logs.Count("Kestrova: Empty list of available advertising services!"), 1);
  // The component stays in the scene after its failed start but is not on the facade's list of
  // available services. Calling it directly is how the test reaches the service's own check.
  auto* service = Object::FindComponent<MediationAdvertisingServiceImplementor>();
  ASSERT_NE(service, nullptr);
  service->ValidateIntegration();
  EXPECT_EQ(logs.Count("Kestrova: Mediation is not initialized yet."), 1);
}

TEST_F(Advertising, ValidatingTheIntegrationOpensTheDebuggerOfEachStartedService) {
  StartWithAdvertising();
  LogCapture logs;
  Kestrova::ValidateIntegration();
  EXPECT_EQ(logs.Count("Kestrova: Start validating integration for Mediation"), 1);
  EXPECT_EQ(StandInJournal::CallsOf("Mediation").back(), "OpenDebugger()");
}

// One settings combination and what it must lead to. Every row supports the interstitial and gives
// it a unit, so its availability is checked in the test body and needs no field.
struct KindsCase {
  // Used as the test's name suffix, so googletest requires it to be unique among the rows and free
  // of spaces and punctuation.
  const char* name;
  AdType supported;
  std::vector<AdModuleSettings> units;
  // The exact journal entry expected for the start. Unit ids are masked there, so it shows how
  // many units were passed on, not which ones.
  const char* init;
  bool rewarded;
  // Number of error lines logged during the start; other log levels are not counted.
  int errors;
};

// googletest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const KindsCase& c, std::ostream* os) { *os << c.name; }

class AdvertisingKinds : public Advertising, public ::testing::WithParamInterface<KindsCase> {};

TEST_P(AdvertisingKinds, OnlyKindsWithTheirUnitGetAModule) {
  const KindsCase& c = GetParam();
  LogCapture logs;
  StartWithAdvertising([&](Settings& s) {
    s.AdvertisingSettings.SupportedAdModules = c.supported;
    s.MediationSdkSettings._adModulesSettings = c.units;
  });
  int errors = 0;
  for (const auto& [level, line] : logs.lines()) errors += level == LogLevel::Error;
  EXPECT_EQ(errors, c.errors) << logs.Joined();
  const auto calls = StandInJournal::CallsOf("Mediation");
  // Searched among all calls because load requests follow the initialization in the journal.
  EXPECT_NE(std::find(calls.begin(), calls.end(), c.init), calls.end()) << logs.Joined();
  EXPECT_EQ(Kestrova::IsAdAvailable(AdType::RewardedVideo), c.rewarded);
  EXPECT_TRUE(Kestrova::IsAdAvailable(AdType::Interstitial));
}

// A supported kind without a unit is dropped with one error, while a unit for an unsupported kind
// is dropped silently. In both cases one unit is passed on, and the interstitial still works. The
// last row lists the units in the opposite order to show that order does not matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdvertisingKinds,
    ::testing::Values(KindsCase{"RewardedWithoutItsUnit", AdType::RewardedVideo | AdType::Interstitial,
                                {{AdType::Interstitial, "", kInterstitialUnit}}, "InitializeSdk([****0001])", false, 1},
                      KindsCase{"RewardedNotSupported", AdType::Interstitial,
                                {{AdType::RewardedVideo, "", kRewardedUnit}, {AdType::Interstitial, "", kInterstitialUnit}},
                                "InitializeSdk([****0001])", false, 0},
                      KindsCase{"Both", AdType::RewardedVideo | AdType::Interstitial,
                                {{AdType::Interstitial, "", kInterstitialUnit}, {AdType::RewardedVideo, "", kRewardedUnit}},
                                "InitializeSdk([****0001, ****0001])", true, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Advertising, ThePlaceholderCountsDownAndItsCloseButtonEndsTheAdvertisementWithoutReward) {
  mediation->SetShowPlaceholder(true);
  StartWithAdvertising();
  heard.clear();
  Kestrova::ShowRewardVideo("XMoneyGift");
  Step();
  // Looked up only after a step, since the advertisement opens in the frame after the request.
  Object* placeholder = Object::Find("RewardedAdPlaceholder");
  ASSERT_NE(placeholder, nullptr);
  auto* text = placeholder->FindChild("Countdown")->GetComponent<Text>();
  EXPECT_EQ(text->text, "Reward in 1");
  // Half a second is less than the countdown, so the advertisement is still open when the button
  // ends it.
  runner->StepSeconds(0.5f);
  EXPECT_EQ(heard, std::vector<std::string>{"Opened RewardedVideo"}) << "the placeholder waits for the player";
  placeholder->FindChild("Close")->GetComponent<Button>()->Click();
  Step(2);
  // The first of the two steps is enough for the close; the second brings the answer to the
  // reload.
  EXPECT_EQ(heard, (std::vector<std::string>{"Opened RewardedVideo", "Closed RewardedVideo", "Loaded RewardedVideo"}));
  EXPECT_EQ(Object::Find("RewardedAdPlaceholder"), nullptr);

  // Watched to the end: the countdown ends it with the reward, then the close.
  heard.clear();
  Step();
  Kestrova::ShowRewardVideo("XMoneyGift");
  runner->StepSeconds(1.2f);
  EXPECT_EQ(heard, (std::vector<std::string>{"Opened RewardedVideo", "Rewarded", "Closed RewardedVideo",
                                             "Loaded RewardedVideo"}));
  EXPECT_EQ(Object::Find("RewardedAdPlaceholder"), nullptr);
}

TEST_F(Advertising, AMissingPlaceholderTemplateIsADisplayFailureNotAStuckAdvertisement) {
  mediation->SetShowPlaceholder(true);
  // Names a template that does not exist, so the service accepts the show and fails only when it
  // tries to display it.
  mediation->settings().PlaceholderTemplate = "prefabs/publisher/NoSuchTemplate";
  StartWithAdvertising();
  heard.clear();
  LogCapture logs;
  Kestrova::ShowRewardVideo("x");
  Step();
  EXPECT_EQ(heard, std::vector<std::string>{"ShowFailed RewardedVideo"});
  // If the flag stayed up, every later request would be refused as one already showing.
  EXPECT_FALSE(Kestrova::IsVideoAdsShowing());
  EXPECT_GE(logs.Count("RewardedAdPlaceholder: template 'prefabs/publisher/NoSuchTemplate'"), 1);
}

}  // namespace
