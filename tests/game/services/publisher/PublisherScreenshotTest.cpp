// The consent pop-up, the placeholder advertisement and the debug panel drawn by the real
// renderer under Xvfb: the start-up scene with its pop-up, a rewarded advertisement shown
// through the mediation stand-in, and the debug panel's two main views, sampled where their
// templates put them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/foundation/TimerExtension.h"
#include "game/services/QorKestrovaHelper.h"
#include "game/services/ServicesKinds.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/MediationAdvertisingConfiguration.h"
#include "game/services/publisher/MediationStandIn.h"
#include "game/services/publisher/OutsideServices.h"
#include "game/services/publisher/StandInJournal.h"
#include "game/services/publisher/WrenAnalytics.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/ScreenshotSampling.h"

using namespace engine;

namespace {

// The screen pixel `dx`, `dy` pixels from the centre of the named element of a UI tree.
Vec4 PixelAt(const Texture& image, Object* root, const char* path, int dx = 0, int dy = 0) {
  // The lookup is skipped for a null root, so a missing tree reaches PixelAtElement as a null
  // element and is never dereferenced here. Paths run from the root's children downwards,
  // separated by slashes, as in "Panel/Accept".
  return PixelAtElement(image, root ? root->FindChild(path) : nullptr, dx, dy);
}

// Runs each test in its own windowed runtime. GoogleTest builds a new fixture object per test, but
// the SDK statics, services, preferences and resources are process-wide, so both the constructor
// and the destructor reset them. There is no shared Settings record: a test that needs one must
// add it before it creates the Kestrova component.
class PublisherScreenshot : public ::testing::Test {
 protected:
  PublisherScreenshot() {
    // The start-up scene also holds the game's reward services.
    RegisterServicesKinds();
    // Everything static is put in place before the runner is constructed, so the runtime does not
    // start on what an earlier test left behind.
    QorKestrovaHelper::ResetStatics();
    TimerExtension::Reset();
    TimerExtension::RegisterStartupHook();
    Kestrova::ResetStatics();
    WrenAnalytics::ResetInstances();
    OutsideServices::InstallStandIns();
    // The store starts empty and is not shared with another test, so a consent written by one test
    // cannot hide the pop-up in the next.
    Preferences::Open(std::make_unique<MemoryPreferenceStore>());
    RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(Input::Module());
    options.modules.push_back(SceneLoader::Module());
    // The sample offsets in the tests are counted in screen pixels, so they depend on this
    // window's size as well as on the templates.
    options.modules.push_back(RenderModule(PortraitWindow()));
    options.modules.push_back(Ui::Module());
    runner = std::make_unique<HeadlessRunner>(options);
    Application::SetPlaying(true);
  }
  ~PublisherScreenshot() override {
    // The runtime goes first, while the services and preferences its objects may still use are in
    // place. The later UnloadAll drops the Settings record a test cached, so the next test does
    // not find it.
    runner.reset();
    Kestrova::ResetStatics();
    QorKestrovaHelper::ResetStatics();
    OutsideServices::InstallStandIns();
    Preferences::Close();
    Resources::UnloadAll();
    TimerExtension::Reset();
    Application::SetPlaying(false);
  }
  /// The screen as drawn, also written to `file` in the test's output folder.
  static TexturePtr Capture(const std::string& file) {
    // ReadScreen can give null, which is passed on; callers assert on the image before they
    // dereference it. The picture is written before any colour is checked, so a failed sample
    // still leaves a file to look at.
    TexturePtr image = Graphics::ReadScreen();
    if (image) image->SavePng(std::string(TEST_OUTPUT_DIR) + "/" + file);
    return image;
  }

  std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(PublisherScreenshot, TheConsentPopUpShowsItsTextLinkAndAcceptButtonOverTheStartUpScene) {
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  ASSERT_NE(SceneLoader::LoadScenePathNow("scenes/PublisherStartup"), nullptr);
  // The pop-up is not in the test's hands: it has to be created and drawn by the scene's own
  // start-up during these frames before the screen is read.
  runner->Step(3);
  Object* popup = Object::Find("PrivacyPolicy");
  ASSERT_NE(popup, nullptr);
  TexturePtr image = Capture("consent_popup.png");
  ASSERT_TRUE(image);
  // The panel is light, the accept button green, the link button pale blue, and the backdrop
  // darkens the scene around them.
  EXPECT_TRUE(NearColour(PixelAt(*image, popup, "Panel"), Vec4(0.97f, 0.97f, 0.95f, 1))) << "panel";
  // Beside the labels, so the text does not colour the sample.
  EXPECT_TRUE(NearColour(PixelAt(*image, popup, "Panel/Accept", -150), Vec4(0.2f, 0.68f, 0.34f, 1))) << "accept button";
  EXPECT_TRUE(NearColour(PixelAt(*image, popup, "Panel/Link", -170), Vec4(0.88f, 0.92f, 1, 1))) << "link button";
  // Ten pixels in from the corner lies outside the panel. The limit is on the sum of the three
  // channels, an average of 0.15 each: (0.1, 0.14, 0.2) sums to 0.44 and passes.
  const Vec4 corner = image->GetPixel(10, 10);
  EXPECT_LT(corner.r + corner.g + corner.b, 0.45f) << "the backdrop dims the scene's blue background";
}

TEST_F(PublisherScreenshot, ThePlaceholderAdvertisementCoversTheScreenWithItsCountdownAndCloseButton) {
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  auto settings = std::make_unique<Settings>();
  settings->AdvertisingSettings.IsMediationEnabled = true;
  settings->AdvertisingSettings.SupportedAdModules = AdType::RewardedVideo;
  // Each entry holds the kind, the iOS unit and the Android unit, in that order; only the Android
  // one is filled here.
  settings->MediationSdkSettings._adModulesSettings = {{AdType::RewardedVideo, "", "android-rewarded-unit-0001"}};
  Resources::Add(Settings::kPath, std::move(settings));
  MediationStandInSettings fast;
  fast.InitSeconds = 0;
  fast.LoadSeconds = 0;
  // This length is what the countdown label is compared with at the end of the test.
  fast.AdSeconds = 5;
  OutsideServices::Install(std::make_unique<MediationStandIn>(fast))->SetShowPlaceholder(true);
  MediationAdvertisingConfiguration::Configure();
  Object::Create("Kestrova")->AddComponent<Kestrova>();
  runner->Step(4);
  // Stops here if nothing was loaded, so that a loading failure is not mistaken for a missing
  // placeholder below.
  ASSERT_TRUE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  Kestrova::ShowRewardVideo("Reward_end_level");
  runner->Step(3);
  Object* ad = Object::Find("RewardedAdPlaceholder");
  ASSERT_NE(ad, nullptr);
  TexturePtr image = Capture("rewarded_placeholder.png");
  ASSERT_TRUE(image);
  EXPECT_TRUE(NearColour(PixelAt(*image, ad, "Frame", -200, 200), Vec4(0.98f, 0.58f, 0.18f, 1))) << "the advertisement's frame";
  EXPECT_TRUE(NearColour(image->GetPixel(10, 10), Vec4(0.07f, 0.08f, 0.12f, 1))) << "the backdrop covers the screen";
  // The backdrop's red is 0.07, so a red above 0.15, about twice that, can't be the bare backdrop.
  const Vec4 close = PixelAt(*image, ad, "Close");
  EXPECT_GT(close.r, 0.15f) << "the close button stands out of the backdrop";
  EXPECT_EQ(ad->FindChild("Countdown")->GetComponent<Text>()->text, "Reward in 5");
}

TEST_F(PublisherScreenshot, TheDebugPanelShowsAvailabilityTheTestActionsTheTabsAndTheSettingsList) {
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  auto settings = std::make_unique<Settings>();
  settings->PrivacyPolicySettings.IsPrivacyPolicyEnabled = true;
  settings->PrivacyPolicySettings.AndroidPrivacyPolicyLink = "https://example.com/privacy";
  settings->AdvertisingSettings.IsMediationEnabled = true;
  // Banner is left out on purpose, so that the panel has one unavailable kind to show in red.
  settings->AdvertisingSettings.SupportedAdModules = AdType::RewardedVideo | AdType::Interstitial;
  settings->MediationSdkSettings.SdkKey = "mediation-key";
  settings->MediationSdkSettings._adModulesSettings = {{AdType::RewardedVideo, "", "android-rewarded-unit-0001"},
                                                       {AdType::Interstitial, "", "android-interstitial-unit-0001"}};
  Resources::Add(Settings::kPath, std::move(settings));
  MediationStandInSettings fast;
  fast.InitSeconds = 0;
  fast.LoadSeconds = 0;
  fast.Fills = true;
  OutsideServices::Install(std::make_unique<MediationStandIn>(fast));
  MediationAdvertisingConfiguration::Configure();
  // The policy is on and nothing here presses the accept button, so the consent has to be stored
  // before the component is created for an advertisement to be loaded four frames later.
  Preferences::SetInt(Kestrova::kGdprKey, 1);
  Object::Create("Kestrova")->AddComponent<Kestrova>();
  runner->Step(4);
  ASSERT_TRUE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  auto* tpl = Resources::Load<Template>("prefabs/publisher/KestrovaDebugPanel");
  ASSERT_NE(tpl, nullptr);
  // The panel is a copy of the template's tree; the clicks and lookups below act on the copy, not
  // on the cached template.
  Object* panel = Object::Instantiate(*tpl->root());
  runner->Step(2);
  TexturePtr image = Capture("debug_panel.png");
  ASSERT_TRUE(image);
  // Joined with each element's path below. The temporary string behind c_str() lives until the end
  // of the full expression, so the pointer stays valid during the PixelAt call.
  const char* ads = "Window/Views/AdsView/";
  // Beside the labels, so the text does not colour the samples.
  EXPECT_TRUE(NearColour(PixelAt(*image, panel, (std::string(ads) + "RewardedVideo/State").c_str()), Vec4(0, 1, 0, 1)))
      << "a rewarded advertisement is loaded: green";
  EXPECT_TRUE(NearColour(PixelAt(*image, panel, (std::string(ads) + "Banner/State").c_str()), Vec4(1, 0, 0, 1)))
      << "no banner module: red";
  EXPECT_TRUE(NearColour(PixelAt(*image, panel, (std::string(ads) + "Actions/ShowRewarded").c_str(), -230),
                   Vec4(0.22f, 0.55f, 0.95f, 1)))
      << "the show button";
  EXPECT_TRUE(NearColour(PixelAt(*image, panel, (std::string(ads) + "Actions/ResetSaves").c_str(), -230),
                   Vec4(0.82f, 0.26f, 0.26f, 1)))
      << "the reset button";
  EXPECT_TRUE(NearColour(PixelAt(*image, panel, "Window/Tabs/Ads", -70), Vec4(0.2f, 0.52f, 0.95f, 1))) << "selected tab";
  EXPECT_TRUE(NearColour(PixelAt(*image, panel, "Window/Tabs/Settings", -70), Vec4(0.26f, 0.29f, 0.34f, 1))) << "other tab";
  EXPECT_TRUE(NearColour(PixelAt(*image, panel, "Window/Close", -35), Vec4(0.82f, 0.26f, 0.26f, 1))) << "close button";

  // The click is raised on the component directly, without pointer input. The frames after it let
  // the view change and be drawn before the second capture, which replaces the first image for all
  // samples below.
  panel->FindChild("Window/Tabs/Settings")->GetComponent<Button>()->Click();
  runner->Step(2);
  image = Capture("debug_panel_settings.png");
  ASSERT_TRUE(image);
  Object* list = panel->FindChild("Window/Views/SettingsView/List");
  // The count is exact, so adding or removing a settings panel in the template means changing it
  // here.
  ASSERT_EQ(list->childCount(), 9u);
  EXPECT_TRUE(NearColour(PixelAt(*image, list, "PrivacyPolicyDebugPanel", 0, -60), Vec4(0.18f, 0.2f, 0.25f, 1)))
      << "a settings panel's background";
  // Same offset and colour as the Ads tab had in the first capture; before the click this spot was
  // the grey of an unselected tab.
  EXPECT_TRUE(NearColour(PixelAt(*image, panel, "Window/Tabs/Settings", -70), Vec4(0.2f, 0.52f, 0.95f, 1)))
      << "the settings tab is now the selected one";
}

}  // namespace
