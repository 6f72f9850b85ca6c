// The ticket wallet over the real stored-preferences store, and its views in real scenes: the
// count loaded at start-up before any scene object exists, changes stored and announced, the
// count never below 0, and the label, the hider and the reward icon following it.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/Json.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/economy/EconomyKinds.h"
#include "game/flow/economy/RewardIcons.h"
#include "game/flow/economy/TicketAdder.h"
#include "game/flow/economy/TicketCountText.h"
#include "game/flow/economy/TicketHider.h"
#include "game/flow/economy/TicketInApp.h"
#include "game/flow/economy/TicketRewardIcon.h"

using namespace engine;

namespace {

// Each test gets a ticket wallet reset to its start state, with preferences kept in a map the test
// itself holds. A change to the wallet moves three things: the static count, the value stored
// under one key and the change event. The tests check them through TicketsCount, Committed() and
// the events counter. The view tests add real components that hear the same event, so one call to
// the wallet drives both the stored value and what is on screen.
class Tickets : public ::testing::Test {
 protected:
  Tickets() {
    RegisterEconomyKinds();
    // The wallet is static and outlives a test, so it is reset here, before the listener below is
    // added; later tests count on exactly one listener of the fixture's own.
    TicketInApp::ResetStatics();
    Preferences::Open(std::make_unique<MemoryPreferenceStore>(stored));
    RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(SceneLoader::Module());
    runner = std::make_unique<HeadlessRunner>(options);
    Application::SetPlaying(true);
    TicketInApp::OnTicketCountChanged.Add([this] { ++events; });
  }
  // The runner goes first, while the wallet and the preferences still exist. Left to member
  // destruction, it would outlive both, because members are destroyed only after this body has
  // run.
  ~Tickets() override {
    runner.reset();
    TicketInApp::ResetStatics();
    Preferences::Close();
    Resources::UnloadAll();
    Application::SetPlaying(false);
  }

  /// What the store holds after this frame's commit (what a later run would load).
  std::optional<PreferenceValue> Committed() {
    // Flushed first, so that a value set earlier in the same frame is in the map before it is
    // looked up. An absent key gives nullopt, which keeps "never stored" distinct from a stored 0.
    Preferences::Flush();
    auto it = stored->find(TicketInApp::PrefsKey);
    return it == stored->end() ? std::nullopt : std::optional<PreferenceValue>(it->second);
  }

  // Shared with every store opened over it, so the values survive Preferences::Close() and a
  // reopened store acts as the next launch.
  std::shared_ptr<MemoryPreferenceStore::Data> stored = std::make_shared<MemoryPreferenceStore::Data>();
  std::unique_ptr<HeadlessRunner> runner;
  int events = 0;
};

struct LoadCase {
  const char* name;
  // Both the input and the expected store content after loading; nullopt means the key is absent
  // before and after.
  std::optional<PreferenceValue> stored;
  int count;
  int warnings;  // lines naming the key
};

TEST_F(Tickets, InitLoadsTheStoredCountAnnouncesItAndStoresNothing) {
  const std::vector<LoadCase> rows = {
      {"a first start", std::nullopt, 0, 0},
      {"three stored", PreferenceValue(3), 3, 0},
      {"a negative count (an edited store) reads as 0", PreferenceValue(-5), 0, 1},
      {"a count stored as text reads as the default", PreferenceValue(std::string("many")), 0, 1},
  };
  for (const LoadCase& row : rows) {
    SCOPED_TRACE(row.name);
    // Closed before the map is edited and opened again after it, so each row starts from a newly
    // opened store.
    Preferences::Close();
    stored->clear();
    if (row.stored) (*stored)[TicketInApp::PrefsKey] = *row.stored;
    Preferences::Open(std::make_unique<MemoryPreferenceStore>(stored));
    // No row expects 99, so even the rows that expect 0 prove that Init() assigned the count.
    TicketInApp::TicketsCount = 99;
    events = 0;
    LogCapture logs;
    TicketInApp::Init();
    EXPECT_EQ(TicketInApp::TicketsCount, row.count);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(logs.Count("SkipTicketCount"), row.warnings) << logs.Joined();
    // The correction stays in memory: with -5 stored the count reads 0, yet the store still holds
    // -5.
    EXPECT_EQ(Committed(), row.stored) << "loading writes nothing back";
  }
}

struct AddCase {
  const char* name;
  int start;
  int add;
  int count;
};

TEST_F(Tickets, AddingStoresAndAnnouncesEveryTimeAndNeverGoesBelowZero) {
  const std::vector<AddCase> rows = {
      {"three added", 0, 3, 3},
      {"adding 0 still stores and announces", 2, 0, 2},
      {"a negative amount takes away down to 0", 2, -5, 0},
      {"a negative amount within the count", 5, -2, 3},
      {"the count stops at the largest int", INT_MAX - 1, 5, INT_MAX},
  };
  for (const AddCase& row : rows) {
    SCOPED_TRACE(row.name);
    // Set directly, without storing, so the committed value can only come from AddTickets(). The
    // row that adds 0 shows it: the row before left 3 in the store, and 2 must be read back.
    TicketInApp::TicketsCount = row.start;
    events = 0;
    TicketInApp::AddTickets(row.add);
    EXPECT_EQ(TicketInApp::TicketsCount, row.count);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Committed(), std::optional<PreferenceValue>(row.count));
  }
}

TEST_F(Tickets, ConsumingSpendsOneAndStoresItButWithNoneLeftDoesNothingAtAll) {
  TicketInApp::AddTickets(1);
  events = 0;
  TicketInApp::ConsumeTicket();
  EXPECT_EQ(TicketInApp::TicketsCount, 0);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(Committed(), std::optional<PreferenceValue>(0));
  // The spend above stored 0, so a second write of 0 would go unnoticed. With the key deleted, any
  // write would bring it back.
  Preferences::DeleteKey(TicketInApp::PrefsKey);
  TicketInApp::ConsumeTicket();
  EXPECT_EQ(TicketInApp::TicketsCount, 0);
  EXPECT_EQ(events, 1) << "nothing raised";
  EXPECT_EQ(Committed(), std::nullopt) << "nothing stored";
}

TEST_F(Tickets, TheStartUpHookLoadsTheCountBeforeTheFirstSceneIsSetUp) {
  // A later launch: the count stored by the last run, the hook registered as the game does.
  runner.reset();
  (*stored)[TicketInApp::PrefsKey] = 4;
  Preferences::Close();
  Preferences::Open(std::make_unique<MemoryPreferenceStore>(stored));
  // Clears the count in memory, so the 4 expected below can only have been loaded from the store.
  TicketInApp::ResetStatics();
  // Must come before the runner is built: the hook runs during that construction, and the count is
  // checked before any scene is loaded.
  TicketInApp::RegisterStartupHook();
  RuntimeOptions options;
  options.assetsPath = GAME_ASSETS_DIR;
  options.modules.push_back(SceneLoader::Module());
  runner = std::make_unique<HeadlessRunner>(options);
  EXPECT_EQ(TicketInApp::TicketsCount, 4);
  const Json scene = Json::parse(R"({ "kind": "Scene", "format": 1, "name": "Game", "objects": [
      { "id": 1, "name": "Count", "components": [ { "kind": "RectTransform", "id": 2 }, { "kind": "Text", "id": 3 },
                                                  { "kind": "TicketCountText", "id": 4 } ] },
      { "id": 5, "name": "Badge", "components": [ { "kind": "TicketHider", "id": 6 } ] } ] })");
  ASSERT_NE(SceneLoader::LoadSceneDataNow(scene, "Game"), nullptr);
  // Set up, before its first frame.
  EXPECT_EQ(Object::Find("Count")->GetComponent<Text>()->text, "4");
  EXPECT_NE(Object::Find("Badge"), nullptr) << "shown: tickets are left";
}

// --- Views ---

class TicketViews : public Tickets {
 protected:
  Object* Counter() {
    auto* tpl = Resources::Load<Template>("prefabs/economy/TicketCounter");
    EXPECT_NE(tpl, nullptr);
    return Object::Instantiate(*tpl->root());
  }
};

TEST_F(TicketViews, TheLabelShowsTheCountWhileSwitchedOnAndCatchesUpWhenSwitchedOnAgain) {
  TicketInApp::AddTickets(2);
  Object* label = Object::Create("Label");
  auto* text = label->AddComponent<Text>();
  // The label reads the count as it is set up; no change is raised between this line and the check
  // for "2".
  label->AddComponent<TicketCountText>();
  EXPECT_EQ(text->text, "2");
  TicketInApp::AddTickets(10);
  EXPECT_EQ(text->text, "12");
  label->SetActive(false);
  TicketInApp::ConsumeTicket();
  EXPECT_EQ(text->text, "12") << "not listening while off";
  // No event is raised here, so the 11 (12 less the one spent while off) comes from the label
  // reading the count again on being switched on.
  label->SetActive(true);
  EXPECT_EQ(text->text, "11");
  Object::DestroyImmediate(label);
  TicketInApp::AddTickets(1);  // no listener left behind
  EXPECT_EQ(TicketInApp::OnTicketCountChanged.Count(), 1u) << "only the test's own listener";
}

TEST_F(TicketViews, TheHiderHidesItsObjectAtNoTicketsAndShowsItAgainAsSoonAsTicketsAreAdded) {
  Object* counter = Counter();
  EXPECT_FALSE(counter->activeSelf()) << "no tickets: hidden from its creation";
  // The hider has to keep listening while its own object is off, unlike the label, or nothing
  // would switch the object on again.
  TicketInApp::AddTickets(3);
  EXPECT_TRUE(counter->activeSelf()) << "it heard the change while switched off";
  EXPECT_EQ(counter->FindChild("Count")->GetComponent<Text>()->text, "3");
  TicketInApp::ConsumeTicket();
  TicketInApp::ConsumeTicket();
  TicketInApp::ConsumeTicket();
  EXPECT_FALSE(counter->activeSelf());
  // The label inside was off when the count changed, so its "1" comes from being switched on by
  // the hider.
  TicketInApp::AddTickets(1);
  EXPECT_TRUE(counter->activeSelf());
  EXPECT_EQ(counter->FindChild("Count")->GetComponent<Text>()->text, "1") << "the label caught up when shown";
  Object::DestroyImmediate(counter);
  EXPECT_EQ(TicketInApp::OnTicketCountChanged.Count(), 1u) << "both views left the event";
}

TEST_F(TicketViews, TheRewardIconTakesTheAdvertisementLookAtNoTicketsAndTheTicketLookOtherwise) {
  auto* icons = Resources::Load<RewardIcons>("economy/RewardIcons");
  ASSERT_NE(icons, nullptr);
  ASSERT_TRUE(icons->RewardSprite.texture) << "the advertisement picture loads";
  ASSERT_TRUE(icons->TicketSprite.texture) << "the ticket picture loads";
  // With equal colours the colour check below could not tell the two looks apart.
  ASSERT_NE(icons->RewardColor, icons->TicketColor);
  Object* o = Object::Create("Icon");
  auto* image = o->AddComponent<Image>();
  auto* view = o->AddComponent<TicketRewardIcon>();
  view->rewardIcons = icons;
  // The icons were assigned after the component was added, so switching off and on makes the view
  // apply its look with them. The first step changes nothing and relies on this.
  o->SetActive(false);
  o->SetActive(true);
  struct Step {
    std::function<void()> change;
    bool ticketLook;
  };
  // The steps build on one another: the count runs 0, 1, 0, 5, and ticketLook is true where it is
  // above 0.
  const std::vector<Step> steps = {
      {[] {}, false},
      {[] { TicketInApp::AddTickets(1); }, true},
      {[] { TicketInApp::ConsumeTicket(); }, false},
      {[] { TicketInApp::AddTickets(5); }, true},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i].change();
    EXPECT_EQ(image->sprite.texture, steps[i].ticketLook ? icons->TicketSprite.texture : icons->RewardSprite.texture);
    EXPECT_EQ(image->color, steps[i].ticketLook ? icons->TicketColor : icons->RewardColor);
  }
}

TEST_F(TicketViews, TheAdderAddsItsAmountFromASceneBinding) {
  Object* o = Object::Create("DayReward");
  auto* adder = o->AddComponent<TicketAdder>();
  // The amount is set and the method called by name, as scene data would do it, so this also
  // checks that both names are registered. Two calls of 2 give 4.
  ASSERT_TRUE(Registry::SetValues(*adder, R"({"amount": 2})"));
  Registry::Invoke(*adder, "Add");
  Registry::Invoke(*adder, "Add");
  EXPECT_EQ(TicketInApp::TicketsCount, 4);
  EXPECT_EQ(Committed(), std::optional<PreferenceValue>(4));
}

}  // namespace
