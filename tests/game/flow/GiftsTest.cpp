// Gifts on the level map of the shipped game scene: where the map builder stands them, which one
// opens (the newest unlocked level's, once), its travel and window, what collecting pays with
// and without the rewarded multiplier, and what a quit or a reload in the middle leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/flow/economy/CollectingEffect.h"
#include "game/flow/economy/Gift.h"
#include "game/flow/economy/GiftSettingsWrapper.h"
#include "game/flow/economy/GiftUI.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/flow/economy/TicketInApp.h"
#include "game/flow/map/MapBuilder.h"
#include "game/flow/ui/BlockInteractable.h"

using engine::Preferences;

namespace {

constexpr const char* kWindow = "Map/GiftWindow/GiftWindow";

class Gifts : public GameSceneFixture {
 protected:
  void SetUp() override {}

  /// The shipped settings with `change` applied, for this process (each start reloads the
  /// record).
  static void UseSettings(const std::function<void(GiftSettings&)>& change) {
    change(GiftSettingsWrapper::Instance().settings);
  }
  /// A new start on the map of a player whose newest unlocked level is `maxLevel`, with the
  /// settings changed by `change` (none: the shipped ones).
  void Visit(int maxLevel, const std::function<void(GiftSettings&)>& change = {}) {
    Stop();
    Start();
    GiveConsent();
    Preferences::SetInt("MaxLevel", maxLevel);
    Preferences::SetInt("PassDay", 7);  // the pass is over: its window stays shut
    Preferences::SetInt("TutorTwoLevelMap", 1);  // and the map's tutorial was seen
    Preferences::SetInt("CurrentLevel", std::min(maxLevel, 2));
    if (change) UseSettings(change);
    ASSERT_NE(OpenGame(), nullptr);
    Step();
  }
  /// The gifts the map builder placed (opened ones travel with the camera), by level.
  static std::vector<Gift*> Placed() {
    std::vector<Gift*> gifts = engine::Object::FindComponents<Gift>(true);
    std::sort(gifts.begin(), gifts.end(), [](Gift* a, Gift* b) { return a->levelId() < b->levelId(); });
    return gifts;
  }
  static Gift* GiftOf(int level) {
    for (Gift* g : Placed())
      if (g->levelId() == level) return g;
    return nullptr;
  }
  static bool WindowOpen() { return Shown(kWindow); }
  /// Steps until the gift window is up, at most `seconds`.
  bool WaitForWindow(float seconds = 3) { return StepUntil([] { return WindowOpen(); }, seconds); }
  void Collect() { Click(std::string(kWindow) + "/Collect"); }
  void CollectMultiplied() { Click(std::string(kWindow) + "/Reward"); }
};

TEST_F(Gifts, TheMoneyOfAGiftLevelIsItsEntryAndBeyondTheListTheLastOne) {
  GiftSettings s;
  s.PlaceBetweenLevel = 5;
  s.MoneyRewards = {100, 200, 300};
  const std::vector<std::pair<int, int>> table = {{5, 100}, {10, 200}, {15, 300}, {20, 300}, {500, 300}};
  for (auto [level, money] : table) EXPECT_EQ(s.GetMoneyReward(level), money) << level;
  EXPECT_TRUE(s.IsGiftLevel(10));
  for (int level : {0, 3, 11, -5}) EXPECT_FALSE(s.IsGiftLevel(level)) << level;
  s.PlaceBetweenLevel = 0;
  EXPECT_FALSE(s.IsGiftLevel(5));
  EXPECT_EQ(s.GetMoneyReward(5), 0);
  s.PlaceBetweenLevel = 5;
  s.MoneyRewards.clear();
  EXPECT_EQ(s.GetMoneyReward(5), 0);
}

TEST_F(Gifts, TheMapStandsAGiftAtEveryGiftLevelOnAlternateSides) {
  struct Case {
    int between;
    std::vector<int> levels;
  };
  const std::vector<Case> cases = {{1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, {2, {2, 4, 6, 8, 10}}, {0, {}}, {5, {5, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("every " + std::to_string(c.between));
    Visit(12, [&](GiftSettings& s) { s.PlaceBetweenLevel = c.between; });  // every level behind: none opens
    const std::vector<Gift*> gifts = Placed();
    ASSERT_EQ(gifts.size(), c.levels.size());
    const DataExtension::TransformData& t = GiftSettingsWrapper::Settings().Transform;
    for (size_t i = 0; i < gifts.size(); ++i) {
      const int level = c.levels[i];
      EXPECT_EQ(gifts[i]->levelId(), level);
      const engine::Vec3 p = gifts[i]->object().transform().position();
      EXPECT_NEAR(p.x, level % 2 == 1 ? t.Position.x : -t.Position.x, 1e-4);
      EXPECT_NEAR(p.y, t.Position.y, 1e-4);
      EXPECT_NEAR(p.z, t.Position.z + MapBuilder::OffsetOf(level), 1e-3);
      EXPECT_NEAR(gifts[i]->object().transform().localScale().x, t.Scale.x, 1e-5);
    }
  }
}

TEST_F(Gifts, OnlyTheNewestUnlockedLevelsGiftOpensTheOnesBehindHideAndAheadStayClosed) {
  struct Case {
    int maxLevel;
    bool shown1, shown2;  // gifts at levels 1 and 2 still standing on the map
    int opening;          // the level whose gift opens, -1 none
  };
  const std::vector<Case> cases = {{1, true, true, 1}, {2, false, true, 2}, {3, false, false, 3}, {12, false, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("MaxLevel " + std::to_string(c.maxLevel));
    Visit(c.maxLevel, [](GiftSettings& s) { s.PlaceBetweenLevel = 1; });
    ASSERT_EQ(Placed().size(), 11u);  // one before each level but the first
    EXPECT_EQ(GiftOf(1)->object().activeSelf(), c.shown1);
    EXPECT_EQ(GiftOf(2)->object().activeSelf(), c.shown2);
    EXPECT_EQ(Gift::Instance ? Gift::Instance->levelId() : -1, c.opening);
    EXPECT_EQ(BlockInteractable::Blocked(), c.opening >= 0) << "the map waits for the opening gift";
  }
}

TEST_F(Gifts, TheOpeningGiftTravelsToTheCameraPopsItsLidAndShowsItsAmount) {
  Visit(2);
  Gift* gift = GiftOf(2);
  ASSERT_NE(gift, nullptr);
  ASSERT_EQ(Gift::Instance.get(), gift);
  EXPECT_EQ(Gift::MoneyAdded, 150) << "the first gift level pays the first entry";
  EXPECT_TRUE(BlockInteractable::Blocked());
  StepSeconds(0.5f);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(gift->object().parent(), &cam->object()) << "it opens in front of the camera";
  ASSERT_TRUE(WaitForWindow());
  EXPECT_NEAR(glm::length(gift->object().transform().localPosition() - gift->targetPoint()), 0, 1e-3);
  const engine::Vec3 inFront = cam->WorldToScreenPoint(gift->object().transform().position());
  EXPECT_NEAR(inFront.x, engine::Graphics::screenWidth() / 2, 1.0);
  EXPECT_NEAR(inFront.z, gift->distanceFromCamera, 0.01);
  auto* amount = Find(std::string(kWindow) + "/Amount")->GetComponent<engine::Text>();
  EXPECT_EQ(amount->text, "+150");
  EXPECT_FALSE(Gift::Collected(2)) << "nothing is stored before the collect";
  StepSeconds(0.6f);  // the lid's rise ends: every opening block is lifted
  EXPECT_FALSE(BlockInteractable::Blocked());
}

TEST_F(Gifts, CollectingPaysOnceWithAndWithoutTheMultiplierAndRemovesTheGift) {
  struct Case {
    int level;
    bool multiplied;
    int tickets;  // a ticket pays the offer at once
    int paid;
  };
  // Gifts at every level: 150 at level 1 (x3 with the offer), 250 at level 2 (plain).
  const std::vector<Case> cases = {{1, true, 1, 450}, {2, false, 0, 250}};
  Stop();
  store->clear();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Visit(c.level, [](GiftSettings& s) { s.PlaceBetweenLevel = 1; });
    TicketInApp::AddTickets(c.tickets);
    ASSERT_TRUE(WaitForWindow());
    const int before = MoneyUI::Money();
    CollectingEffect* burst = CollectingEffect::Instance.get();
    ASSERT_NE(burst, nullptr);
    const size_t idle = burst->idleCount();
    if (c.multiplied) CollectMultiplied(); else Collect();
    Collect();  // a second press while closing pays nothing more
    EXPECT_EQ(MoneyUI::Money() - before, c.paid);
    EXPECT_TRUE(Gift::Collected(c.level));
    EXPECT_LT(burst->idleCount(), std::max<size_t>(idle, 1)) << "the collect sends a burst of coins";
    EXPECT_TRUE(BlockInteractable::Blocked()) << "the map waits for the window to close";
    StepSeconds(1.6f);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(GiftOf(c.level), nullptr) << "the collected gift is gone";
    EXPECT_EQ(BlockInteractable::BlockCount(), 0);
    EXPECT_EQ(MoneyUI::Money() - before, c.paid);
  }
  Visit(2, [](GiftSettings& s) { s.PlaceBetweenLevel = 1; });
  EXPECT_EQ(Gift::Instance.get(), nullptr) << "a collected gift never opens again";
  EXPECT_FALSE(GiftOf(2)->object().activeSelf());
}

TEST_F(Gifts, AQuitOrAReloadBeforeTheCollectLosesNothingAndLeavesTheMapFree) {
  struct Case {
    const char* what;
    float after;  // seconds into the opening
    bool quit;    // a new process, else a reload of the scene
  };
  const std::vector<Case> cases = {{"a reload during the opening delay", 0.2f, false},
                                   {"a reload during the travel", 0.7f, false},
                                   {"a quit with the window up", 2.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stop();
    store->clear();
    Visit(2);
    StepSeconds(c.after);
    if (c.quit) {
      ASSERT_TRUE(WindowOpen());
      Visit(2);
    } else {
      ASSERT_NE(OpenGame(), nullptr);
      EXPECT_EQ(BlockInteractable::BlockCount(), 1) << "only the new gift's block";
      Step();
    }
    EXPECT_FALSE(Gift::Collected(2));
    ASSERT_NE(Gift::Instance.get(), nullptr) << "the gift opens again";
    const int before = MoneyUI::Money();
    ASSERT_TRUE(WaitForWindow());
    Collect();
    EXPECT_EQ(MoneyUI::Money() - before, 150);
    StepSeconds(1.6f);
    EXPECT_EQ(BlockInteractable::BlockCount(), 0);
  }
}

TEST_F(Gifts, WithoutAGiftWindowTheGiftStaysUncollectedAndTheMapFree) {
  Visit(2);
  engine::LogCapture logs;
  engine::Object::Destroy(Find("Map/GiftWindow"));
  StepSeconds(2.0f);
  EXPECT_EQ(logs.Count("no gift window in the scene"), 1);
  EXPECT_EQ(BlockInteractable::BlockCount(), 0);
  EXPECT_FALSE(Gift::Collected(2));
}

}  // namespace
