// The development tools: their root switches them off, so they never show in this build; the
// panel (instantiated directly here) and the widget are played through the real pointer and
// UI on a portrait screen, over the real SDK with its scripted stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PublisherFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/publisher/BoolData.h"
#include "game/services/publisher/ButtonsComponent.h"
#include "game/services/publisher/DebugWidget.h"
#include "game/services/publisher/KestrovaDebugPanel.h"
#include "game/services/publisher/StandInJournal.h"

using namespace engine;

namespace {

// Pointer input, drawing and the UI are all needed: the tests find elements by their laid-out
// place and touch them through the pointer.
std::vector<EngineModule> UiModules() { return {Input::Module(), RenderModule(), Ui::Module()}; }

class DebugTools : public PublisherFixture {
 protected:
  // The size is set once the base has brought the engine up. The pointer positions in the tests
  // are pixels of this 1080 by 1920 screen.
  DebugTools() : PublisherFixture(GAME_ASSETS_DIR, UiModules()) { Graphics::SetScreenSize(1080, 1920); }
  /// The game stops and starts again on the same screen.
  void RestartGame() {
    // The restart comes first and the size after it, the same order as in the constructor, so that
    // the portrait size is the one in force.
    Restart();
    Graphics::SetScreenSize(1080, 1920);
  }
  // The screen size and the quit request outlive the fixture. The request has to be cleared
  // because the ResetSaves button raises it.
  ~DebugTools() override {
    Graphics::SetScreenSize(1280, 720);
    Application::ClearQuit();
  }

  Object* Instantiate(const std::string& path, Object* parent = nullptr) {
    // A path that does not load is recorded as a failure and gives null, so a caller that goes on
    // to use the object has to check it first.
    auto* tpl = Resources::Load<Template>(path);
    EXPECT_NE(tpl, nullptr) << path;
    return tpl ? Object::Instantiate(*tpl->root(), parent) : nullptr;
  }

  /// A panel as the widget opens it, laid out by one frame.
  Object* OpenPanel() {
    // The frame after the instantiation is needed: before it the elements have no final place, and
    // a tap would be aimed at the wrong point.
    Object* panel = Instantiate("prefabs/publisher/KestrovaDebugPanel");
    Step();
    return panel;
  }

  /// The centre of a named element on the screen (below a canvas, world units are pixels).
  static Vec2 At(Object* root, const std::string& path) {
    // An element that is not found gives a point outside the screen, so after the recorded failure
    // a tap lands on nothing and not on some other button.
    Object* o = root->FindChild(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? Vec2(o->GetComponent<RectTransform>()->worldCenter()) : Vec2(-1);
  }
  // The place is looked up at each tap, so it stays right when a view has been switched or rows
  // have been added since the last one.
  void Tap(Object* root, const std::string& path) { PointerScript(*runner).Tap(At(root, path)); }
  static std::string TextOf(Object* root, const std::string& path) {
    // When there is no text, the result names the path, so the failing comparison says which
    // element was looked for.
    Object* o = root->FindChild(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  static int PanelsOpen() {
    // Looks at the roots of both the persistent and the active scene, since a panel may stand in
    // either. Panels below another object are not counted.
    int n = 0;
    for (Object* o : SceneManager::PersistentScene()->roots()) n += o->name() == "KestrovaDebugPanel";
    for (Object* o : SceneManager::ActiveScene()->roots()) n += o->name() == "KestrovaDebugPanel";
    return n;
  }
};

// The buttons of the advertisement view are found below this path; the slash at the end lets a
// button's name be added directly.
constexpr const char* kActions = "Window/Views/AdsView/Actions/";

// The root is checked straight after it is made and straight after SetActive(true), in both cases
// before a frame has run: a tool that shows for even one frame would be too late.
TEST_F(DebugTools, TheDevelopmentRootSwitchesItselfOffSoNoToolEverShows) {
  Object* root = Instantiate("prefabs/publisher/DevelopmentBuild");
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->activeSelf()) << "off as soon as it is set up";
  Object* widget = root->FindChild("DebugWidget");
  ASSERT_NE(widget, nullptr);
  // A tap where the widget would stand opens nothing.
  PointerScript(*runner).Tap(Vec2(110, 420));
  EXPECT_EQ(PanelsOpen(), 0);
  // Switched on again by anything, it is off again at once.
  root->SetActive(true);
  EXPECT_FALSE(root->activeSelf());
  Step();
  // activeInHierarchy and not activeSelf: the widget is hidden through its parent, whatever its
  // own switch says.
  EXPECT_FALSE(widget->activeInHierarchy());
}

// Pairs a button of the panel with the journal entry its tap must cause. The unit id in the entry
// is masked down to its last four characters.
struct ActionCase {
  const char* button;
  const char* call;  // what the mediation stand-in is asked
};

TEST_F(DebugTools, TheTestButtonsShowARewardedAdvertisementForTheDebugPlacementAndValidate) {
  StartWithAdvertising();
  Object* panel = OpenPanel();
  const std::vector<ActionCase> rows = {
      {"ShowRewarded", "Mediation.ShowRewarded(****0001)"},
      {"Validate", "Mediation.OpenDebugger()"},
  };
  for (const ActionCase& row : rows) {
    SCOPED_TRACE(row.button);
    // Cleared for each row, so the count covers this tap alone and not the calls of the start or
    // of the row before.
    StandInJournal::Clear();
    Tap(panel, std::string(kActions) + row.button);
    Step();
    const std::vector<std::string> names = StandInJournal::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), row.call), 1);
  }
  EXPECT_EQ(Kestrova::RewardPlacement(), "debug_panel");
  // The handler is added while the advertisement from the first row is still unfinished; the 1.5 s
  // that follow take it to its end, where the reward is raised.
  bool rewarded = false;
  Kestrova::OnRewardedVideoAdRewarded.Add([&rewarded] { rewarded = true; });
  runner->StepSeconds(1.5f);
  EXPECT_TRUE(rewarded) << "the debug advertisement pays through the SDK like any other";
}

TEST_F(DebugTools, ResetSavesDeletesEveryStoredPreferenceWritesTheStoreAndQuits) {
  UseSettings();
  // The keys come from different owners: the SDK's consent, the game and the widget. Emptying the
  // store therefore has to mean everything and not the SDK's own keys alone.
  Preferences::SetInt(Kestrova::kGdprKey, 1);
  Preferences::SetInt("SkipTicketCount", 3);
  Preferences::SetFloat(DebugWidget::kPositionXKey, 12);
  Preferences::SetString("SavedMainLevel", "[1,2]");
  // Puts the four values into the backing store, which the size check confirms. Without it the
  // store would be empty before the button is pressed and the later check would prove nothing.
  Preferences::Flush();
  ASSERT_EQ(prefsData->size(), 4u);
  Object* panel = OpenPanel();
  Tap(panel, std::string(kActions) + "ResetSaves");
  // The test does not flush after the tap, so an empty store shows that the button wrote the
  // deletion itself, before the quit.
  EXPECT_TRUE(prefsData->empty()) << "written to the store at once";
  EXPECT_TRUE(Application::quitRequested());
  // The next launch asks for consent again.
  RestartGame();
  EXPECT_FALSE(Kestrova::ConsentGateOpen());
}

TEST_F(DebugTools, TabsSwitchTheViewsAndMarkTheSelectedTab) {
  UseSettings();
  Object* panel = OpenPanel();
  auto* tabs = panel->FindChild("Window/Tabs")->GetComponent<ButtonsComponent>();
  ASSERT_NE(tabs, nullptr);
  // Two sprites serve all the tabs: index 0 for a tab that is not selected, index 1 for the
  // selected one.
  ASSERT_EQ(tabs->_images.size(), 2u);
  const std::vector<std::string> views = {"AdsView", "SettingsView", "ConsoleView"};
  const std::vector<std::string> names = {"Ads", "Settings", "Console"};
  // Checks all three tabs at once, so it also catches a view that stays open or a tab that stays
  // marked after a switch.
  auto expectOpen = [&](int open) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(panel->FindChild("Window/Views/" + views[i])->activeSelf(), i == open) << views[i];
      auto* image = panel->FindChild("Window/Tabs/" + names[i])->GetComponent<Image>();
      EXPECT_EQ(image->sprite.texture, tabs->_images[i == open ? 1 : 0].texture) << names[i];
    }
    EXPECT_EQ(tabs->selected(), open);
  };
  SCOPED_TRACE("first shown: the first tab is selected");
  expectOpen(0);
  // The settings panels exist only while their view is open: none before the tap, nine after it,
  // none after the view closes. They are built at each opening and so show the settings of that
  // moment.
  Object* list = panel->FindChild("Window/Views/SettingsView/List");
  EXPECT_EQ(list->childCount(), 0u) << "no settings panel while the list is closed";
  Tap(panel, "Window/Tabs/Settings");
  expectOpen(1);
  EXPECT_EQ(list->childCount(), 9u) << "one of each settings panel";
  Tap(panel, "Window/Tabs/Console");
  expectOpen(2);
  // The removed panels are counted one frame later, which leaves the engine time to carry out the
  // removal.
  Step();
  EXPECT_EQ(list->childCount(), 0u) << "the settings panels go with their view";
  // A binding to a view that is not there leaves the views as they are.
  LogCapture logs;
  // The valid views are 0 to 2. The call with 3 must log one line and return before it changes
  // anything, so the console view stays open.
  panel->GetComponent<KestrovaDebugPanel>()->OpenView(3);
  EXPECT_EQ(logs.Count("KestrovaDebugPanel: no view 3"), 1);
  expectOpen(2);
  // The close button removes the panel.
  Tap(panel, "Window/Close");
  EXPECT_EQ(PanelsOpen(), 0);
}

TEST_F(DebugTools, EachKindShowsWhetherItsAdvertisementIsAvailableEveryFrame) {
  StartWithAdvertising();
  Object* panel = OpenPanel();
  // The expectation is read from the SDK at the moment of the check, so the helper serves both
  // states. The ASSERT lines before each use make sure that the rewarded kind really is in the
  // state meant.
  auto expectShown = [&](const char* moment) {
    SCOPED_TRACE(moment);
    for (AdType kind : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner}) {
      const std::string row = "Window/Views/AdsView/" + AdTypeName(kind);
      const bool available = Kestrova::IsAdAvailable(kind);
      EXPECT_EQ(TextOf(panel, row + "/StateText"), available ? "available" : "not available") << row;
      EXPECT_EQ(panel->FindChild(row + "/State")->GetComponent<Image>()->color,
                available ? Vec4(0, 1, 0, 1) : Vec4(1, 0, 0, 1))
          << row;
    }
  };
  ASSERT_TRUE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  expectShown("loaded");
  Kestrova::ShowRewardVideo("debug_panel");
  // The frame lets the panel read the new state; its labels change with a frame and not with the
  // call.
  Step();
  ASSERT_FALSE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  expectShown("while a rewarded advertisement shows: nothing is available");
}

// --- The settings list ---

struct SettingsCase {
  const char* name;
  std::function<void(Settings&)> edit;
  // Whether the policy link is shown. It is also true for just the row that fills in the metrics
  // and social keys, so the test uses it to decide whether to check those values.
  bool policyRow;
  bool moduleRows;
  // Each entry is the row's name followed by its Title and Value texts where it has them. With an
  // empty app id the entry ends in a space, as in "PartnerNetworkAndroidAppId ".
  std::vector<std::string> mediationRows;  // the list's rows, top-down
};

// The keys in the first row contain the word "secret" or are the full game key, and the last loop
// searches every text of the panel for these, hidden ones included. A new key field is covered by
// that loop only if its test value contains one of the two strings.
TEST_F(DebugTools, TheSettingsPanelsShowTheRecordAndNeverAKey) {
  const std::vector<SettingsCase> rows = {
      {"every service on",
       [](Settings& s) {
         s.MediationSdkSettings.PartnerNetworkSettings.PartnerNetworkAndroidAppId = "partner-app-7";
         s.GameMetricsSettings.AndroidGameKey = "game-key-abcd1234";
         s.GameMetricsSettings.AndroidSecretKey = "game-secret-key";
         s.SocialSdkSettings.AppIds = {"social-app-42"};
         s.SocialSdkSettings.ClientTokens = {"social-secret-token"};
       },
       true,
       true,
       {"SdkKey", "MediationModuleRow RewardedVideo " + std::string(kRewardedUnit),
        "MediationModuleRow Interstitial " + std::string(kInterstitialUnit),
        "MediationModuleRow Banner " + std::string(kBannerUnit), "PartnerNetworkAndroidAppId partner-app-7",
        "MediationAdapterRow StandInNetwork 1.0.0"}},
      {"policy and advertising off, one unit",
       [](Settings& s) {
         s.PrivacyPolicySettings.IsPrivacyPolicyEnabled = false;
         s.AdvertisingSettings.IsMediationEnabled = false;
         s.MediationSdkSettings._adModulesSettings = {{AdType::Banner, "ios-b", kBannerUnit}};
       },
       false,
       false,
       {"SdkKey", "MediationModuleRow Banner " + std::string(kBannerUnit), "PartnerNetworkAndroidAppId ",
        "MediationAdapterRow StandInNetwork 1.0.0"}},
  };
  for (const SettingsCase& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a game of its own, since the panel and the settings of the row before would
    // otherwise still be there.
    RestartGame();
    const Settings& s = UseSettings(row.edit);
    Object* panel = OpenPanel();
    Tap(panel, "Window/Tabs/Settings");
    Object* list = panel->FindChild("Window/Views/SettingsView/List");
    // Returns the flag shown at a path and checks on the way that exactly the matching one of the
    // On and Off elements is visible. If the flag is not found, the failure is recorded and false
    // returned, so the test can go on.
    auto flag = [&](const std::string& path) {
      Object* o = list->FindChild(path);
      BoolData* b = o ? o->GetComponent<BoolData>() : nullptr;
      EXPECT_NE(b, nullptr) << path;
      if (!b) return false;
      // The element of the other state is hidden.
      EXPECT_EQ(o->FindChild("On")->activeSelf(), b->value()) << path;
      EXPECT_NE(o->FindChild("Off")->activeSelf(), b->value()) << path;
      return b->value();
    };
    EXPECT_EQ(flag("PrivacyPolicyDebugPanel/IsPrivacyPolicyEnabled"), s.PrivacyPolicySettings.IsPrivacyPolicyEnabled);
    EXPECT_EQ(list->FindChild("PrivacyPolicyDebugPanel/AndroidPrivacyPolicyLink")->activeSelf(), row.policyRow);
    if (row.policyRow) {
      EXPECT_EQ(TextOf(list, "PrivacyPolicyDebugPanel/AndroidPrivacyPolicyLink/Value"), kPolicyLink);
    }
    EXPECT_TRUE(flag("AnalyticsSettingsDebugPanel/IsSocialEnabled")) << "always on";
    EXPECT_TRUE(flag("AnalyticsSettingsDebugPanel/IsGameMetricsEnabled")) << "always on";
    EXPECT_TRUE(flag("AnalyticsSettingsDebugPanel/IsAttributionEnabled"));
    EXPECT_FALSE(flag("AnalyticsSettingsDebugPanel/UseLegacyEventSystem"));
    EXPECT_EQ(flag("AdvertisingSettingsDebugPanel/IsMediationEnabled"), s.AdvertisingSettings.IsMediationEnabled);
    EXPECT_EQ(list->FindChild("AdvertisingSettingsDebugPanel/Modules")->activeSelf(), row.moduleRows);
    for (const char* module : {"Banner", "Interstitial", "RewardedVideo"}) {
      Object* o = list->FindChild(std::string("AdvertisingSettingsDebugPanel/") + module);
      EXPECT_EQ(o->activeSelf(), row.moduleRows) << module;
      if (row.moduleRows) {
        EXPECT_TRUE(o->GetComponent<BoolData>()->value()) << module;
      }
    }
    EXPECT_TRUE(flag("MetricsSettingsDebugPanel/MetricsApiKey"));
    EXPECT_TRUE(flag("AttributionSettingsDebugPanel/AttributionAndroidDevKey"));
    EXPECT_TRUE(flag("MediationSettingsDebugPanel/List/SdkKey"));

    // The mediation list: its rows in order, one below the other, and the list as tall as they are.
    Object* rowsRoot = list->FindChild("MediationSettingsDebugPanel/List");
    std::vector<std::string> shown;
    float y = 0;
    for (size_t i = 0; i < rowsRoot->childCount(); ++i) {
      Object* r = rowsRoot->child(i);
      std::string line = r->name();
      for (const char* part : {"Title", "Value"})
        if (Object* t = r->FindChild(part); t && r->name() != "SdkKey") line += " " + t->GetComponent<Text>()->text;
      shown.push_back(line);
      auto* rect = r->GetComponent<RectTransform>();
      EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -y) << line;
      y += rect->sizeDelta.y;
    }
    EXPECT_EQ(shown, row.mediationRows);
    EXPECT_FLOAT_EQ(rowsRoot->GetComponent<RectTransform>()->sizeDelta.y, y);

    // The key shows its last four characters: game-key-abcd1234 becomes ****1234. The secret and
    // the client token appear as flags that say whether one is set.
    if (row.policyRow) {
      EXPECT_EQ(TextOf(list, "GameMetricsSettingsDebugPanel/AndroidGameKey/Value"), "****1234") << "masked";
      EXPECT_TRUE(flag("GameMetricsSettingsDebugPanel/AndroidSecretKey"));
      EXPECT_EQ(TextOf(list, "SocialSettingsDebugPanel/SocialAppId/Value"), "social-app-42");
      EXPECT_TRUE(flag("SocialSettingsDebugPanel/SocialClientToken"));
    }
    // No key, secret or token is written anywhere on the panel.
    for (Text* t : panel->GetComponentsInChildren<Text>(true))
      for (const char* secret : {"secret", "game-key-abcd1234"})
        EXPECT_EQ(t->text.find(secret), std::string::npos) << t->object().name() << ": " << t->text;
  }
}

TEST_F(DebugTools, TheConsoleShowsTheSdkLogAndItsCleanButtonEmptiesIt) {
  Object* panel = OpenPanel();
  Tap(panel, "Window/Tabs/Console");
  EXPECT_EQ(TextOf(panel, "Window/Views/ConsoleView/Log"), "") << "nothing writes to it";
  // LOG ends with a line break and the raised message does not. The view shows the break, so it
  // takes its text from LOG, and the event only tells it to read again.
  Kestrova::LOG = "first line\n";
  Kestrova::OnLogMessage.Raise("first line");
  EXPECT_EQ(TextOf(panel, "Window/Views/ConsoleView/Log"), "first line\n");
  Tap(panel, "Window/Views/ConsoleView/Clean");
  EXPECT_EQ(Kestrova::LOG, "");
  EXPECT_EQ(TextOf(panel, "Window/Views/ConsoleView/Log"), "");
  // Switched off, it stops listening.
  Tap(panel, "Window/Tabs/Ads");
  // LOG changes and the event is raised while the view is closed. The text staying empty shows
  // that the view no longer listens.
  Kestrova::LOG = "later";
  Kestrova::OnLogMessage.Raise("later");
  EXPECT_EQ(TextOf(panel, "Window/Views/ConsoleView/Log"), "");
}

TEST_F(DebugTools, TheFooterShowsTheVersionsAndTheFrameRateOncePerRefresh) {
  Object* panel = OpenPanel();
  EXPECT_EQ(TextOf(panel, "Window/Footer/SdkVersion"), "Kestrova SDK\n1.9.14");
  EXPECT_EQ(TextOf(panel, "Window/Footer/AppVersion"), "Version\n" + Application::version());
  EXPECT_EQ(TextOf(panel, "Window/Footer/EngineVersion"), std::string("Engine\n") + Application::kEngineVersion);
  EXPECT_EQ(TextOf(panel, "Window/Footer/Fps"), "60");
  // At 1/30 s a frame, ten frames are a third of a second, so the old 60 still stands. Thirty more
  // bring the total to 1.33 s, past the refresh, and the label changes to 30.
  runner->SetDelta(1.0f / 30);
  Step(10);
  EXPECT_EQ(TextOf(panel, "Window/Footer/Fps"), "60") << "refreshed once a second";
  Step(30);
  EXPECT_EQ(TextOf(panel, "Window/Footer/Fps"), "30");
  // A frame of no length (a paused clock) has no rate and breaks nothing.
  runner->SetDelta(0);
  Step(5);
  EXPECT_EQ(TextOf(panel, "Window/Footer/Fps"), "30");
}

// --- The widget ---

class Widget : public DebugTools {
 protected:
  /// The widget as the development root holds it, on a canvas of its own (its root would
  /// switch it off), after another element.
  Object* MakeWidget() {
    Object* canvas = Object::Create("Tools");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // Comes before the widget, which would therefore have index 1. Index 0 in the test below shows
    // that the widget moved itself to the front of the list.
    Object::Create("Other", canvas)->AddComponent<RectTransform>();
    auto* tpl = Resources::Load<Template>("prefabs/publisher/DevelopmentBuild");
    EXPECT_NE(tpl, nullptr);
    // Copies just the child out of the template. The root is not instantiated, so its switching
    // off does not reach this widget.
    Object* widget = Object::Instantiate(*tpl->root()->FindChild("DebugWidget"), canvas);
    Step();
    return widget;
  }
  static Vec2 Position(Object* widget) { return widget->GetComponent<RectTransform>()->anchoredPosition; }
};

TEST_F(Widget, ItStandsAtItsDefaultOnAFirstRunAndWhereItWasDroppedAfterARestart) {
  Object* widget = MakeWidget();
  EXPECT_EQ(widget->siblingIndex(), 0u) << "drawn below its siblings";
  EXPECT_EQ(Position(widget), Vec2(110, 420));
  EXPECT_FALSE(Preferences::HasKey(DebugWidget::kPositionXKey));
  // The pointer goes down at the widget's centre and moves by 300 and 500, which takes the widget
  // from (110, 420) to (410, 920). The position is stored at the drop; before it there is no key,
  // and the default place applies.
  PointerScript(*runner).Press(Vec2(110, 420)).Hold(2).MoveTo(Vec2(250, 700)).MoveTo(Vec2(410, 920)).Release();
  EXPECT_EQ(PanelsOpen(), 0) << "a drag opens nothing";
  EXPECT_EQ(Position(widget), Vec2(410, 920));
  EXPECT_FLOAT_EQ(Preferences::GetFloat(DebugWidget::kPositionXKey), 410);
  EXPECT_FLOAT_EQ(Preferences::GetFloat(DebugWidget::kPositionYKey), 920);
  // Written out before the restart, so that the new run finds the position in the store.
  Preferences::Flush();
  RestartGame();
  widget = MakeWidget();
  EXPECT_EQ(Position(widget), Vec2(410, 920));
}

TEST_F(Widget, ADragThatEndsOverTheWidgetOpensNoPanelAndATapOpensANewOneEachTime) {
  Object* widget = MakeWidget();
  // The pointer goes 50 pixels out and comes back, so it ends where it began. Comparing the two
  // ends alone would take this for a tap; having moved in between is what makes it a drag.
  PointerScript(*runner).Press(Vec2(110, 420)).MoveTo(Vec2(160, 420)).MoveTo(Vec2(110, 420)).Release();
  EXPECT_EQ(PanelsOpen(), 0);
  EXPECT_EQ(Position(widget), Vec2(110, 420));
  EXPECT_TRUE(Preferences::HasKey(DebugWidget::kPositionXKey)) << "the drag's end is stored";
  // A press held still is a tap, however long.
  PointerScript(*runner).Press(Vec2(110, 420)).Hold(20).Release();
  EXPECT_EQ(PanelsOpen(), 1);
  // A Ref turns false once its object is destroyed, so the check after the close button can tell a
  // removed panel from a hidden one.
  Ref<Object> first(Object::Find("KestrovaDebugPanel"));
  Tap(first.get(), "Window/Close");
  EXPECT_FALSE(first) << "closed";
  PointerScript(*runner).Tap(Vec2(110, 420));
  EXPECT_EQ(PanelsOpen(), 1) << "a new panel";
}

}  // namespace
