// The level-end screen as shipped (its template, the coin burst and a balance label), opened by
// the flow's level-end event with the level already asked to go, over the real reward entry
// point and the scripted advertisement stand-in: payouts for new stars with and without the
// map, best stars kept, the star sequence across frames, the multiplied reward paid by a ticket
// or an advertisement, an advertisement closed early, and the screen leaving once and cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/EarnedMoneyUI.h"
#include "game/flow/economy/CollectingEffect.h"
#include "tests/game/flow/economy/EconomyFixture.h"

using namespace engine;

namespace {

// Each test calls `Open`, then `Finish`, then mostly `RunSequence` before it presses anything. The
// table tests run several screens in one test, so they must restart, clear statics and preferences
// and zero the counters themselves before each `Open`.
class LevelEnd : public EconomyFixture {
 protected:
  /// The reward services, a balance of 1000, the coin burst flying to the screen's own balance
  /// label, and the screen; `OnNextLevel` counted as the flow manager would hear it.
  void Open(bool useMap, int tickets = 0) {
    // A round balance makes the payout readable as whatever `Money()` holds above 1000.
    Preferences::SetInt(MoneyUI::kMoneyKey, 1000);
    StartRewards(tickets);
    UseMap(useMap);
    burst = Place("prefabs/economy/CoinBurst")->GetComponent<CollectingEffect>();
    screenObject = Place("prefabs/economy/LevelEndScreen");
    screen = screenObject->GetComponent<EndLevelUI>();
    // The end point lies inside the screen, so it can be set only once both templates are placed.
    burst->endPoint = screenObject->FindChild("Canvas/Window/Balance/Coin");
    // These events are static. A second `Open` without `ResetEconomy` before it would leave the
    // old listener in place, and one move on would count as two.
    EndLevelUI::OnNextLevel.Add([this] { ++nextLevels; });
    EndLevelUI::OnStarPlaced.Add([this] { ++starsPlaced; });
    Step();
  }

  /// The finish, as the flow manager reports it: the level asked to go, then the event.
  void Finish(int levelId, int money, int stars) {
    Level* level = FinishedLevel(levelId, money);
    // `Destroy` only asks: the object lives until the end of the frame, so handlers of the event
    // raised next can still read the level's money. A frame stepped in between would take it from
    // them.
    Object::Destroy(&level->object());
    GameManager::OnLevelEnd.Raise(stars);
  }

  /// Runs the sequence to its end (three stars of 0.5 s clips, then the 2 s wait).
  void RunSequence() { StepSeconds(3 * 0.4f + EndLevelUI::kNoThanksDelay + 0.3f); }

  // An empty `path` leaves "Canvas/Window/", which the payout test uses to reach the window
  // itself.
  Object* Window(const char* path) const { return screenObject->FindChild(std::string("Canvas/Window/") + path); }
  // The scale doubles as the star's state: 0 while it is not shown, 1 once it is in place.
  float StarScale(int i) const {
    return Window(("Panel/Stars/Slot" + std::to_string(i) + "/Star").c_str())->transform().localScale().x;
  }
  // Goes through the button, so the template's wiring is tested along with the screen. Tests that
  // must reach the screen whatever state its button is in call the `UI_` methods directly.
  void Press(const char* path) { Window(path)->GetComponent<Button>()->Click(); }

  /// Drains the loaded advertisement and stops filling, so a show asked for now shows nothing.
  void NoAdvertisementLeft() {
    // Filling stops before the show; otherwise a new advertisement could load as soon as this one
    // is used up. The 1.5 s below outlast the one-second advertisement.
    mediation->settings().Fills = false;
    Kestrova::ShowRewardVideo("drain");
    StepSeconds(1.5f);
    Step(3);
    ASSERT_FALSE(Kestrova::IsAdAvailable(AdType::RewardedVideo));
  }

  // The scene owns these three objects. The pointers are stale after a restart or a new scene
  // load, until `Open` sets them again.
  CollectingEffect* burst = nullptr;
  Object* screenObject = nullptr;
  EndLevelUI* screen = nullptr;
  int nextLevels = 0;
  int starsPlaced = 0;
};

// With the map, n new stars (those above `best`) pay money / (4 - n), while the count-up ends at
// money * n / 3. For 100 and two new stars that is 50 paid and 66.67 shown as 67; no new star
// gives 0 for both. Without the map the payout is the whole money, and neither stars nor count-up
// move.
struct PayoutCase {
  const char* name;
  bool useMap;
  int money;
  int best;  // stored "LastStars{id}"
  int stars;
  int payout;
  int countUp;  // the count-up label, rounded
  int placed;   // stars animated
  int bestAfter;
  bool moneyShown;  // the money group (else the plain continue button)
};

// Every row finishes level 4 and checks three moments: right after the event, after the sequence,
// and after leaving.
TEST_F(LevelEnd, NewStarsPayAShareOfTheLevelsMoneyAndReplaysPayNothingWithTheMap) {
  const std::vector<PayoutCase> rows = {
      {"a first completion with 3 stars pays everything", true, 100, 0, 3, 100, 100, 3, 3, true},
      {"1 new star pays a third", true, 100, 0, 1, 33, 33, 1, 1, true},
      {"2 new stars pay a half; the count-up shows two thirds", true, 100, 0, 2, 50, 67, 2, 2, true},
      {"best 1, now 3 on a level worth 25: 12.5 rounds to even", true, 25, 1, 3, 12, 17, 2, 3, true},
      {"7 over two new stars: 3.5 rounds to even", true, 7, 0, 2, 4, 5, 2, 2, true},
      {"a replay with 3 stars pays nothing", true, 100, 3, 3, 0, 0, 0, 3, false},
      {"a worse result keeps the best and pays nothing", true, 100, 2, 1, 0, 0, 0, 2, false},
      {"without the map every completion pays the level's money", false, 100, 3, 3, 100, 0, 0, 3, true},
      {"without the map a first completion pays it once too", false, 40, 0, 2, 40, 0, 0, 2, true},
  };
  for (const PayoutCase& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    ResetEconomy();
    // Without this the first row's three stars would stay stored as the best for level 4, and the
    // second row would count as a replay paying 0 instead of 33.
    Preferences::DeleteAll();
    nextLevels = starsPlaced = 0;
    Open(row.useMap);
    const std::string key = "LastStars4";
    // A best of 0 leaves the key absent, as for a level never finished.
    if (row.best) Preferences::SetInt(key, row.best);
    Finish(4, row.money, row.stars);
    // No frame has run since `Finish`, so everything checked from here to `RunSequence` must have
    // happened inside the event itself.
    EXPECT_TRUE(Window("")->activeSelf()) << "the window opens at once";
    EXPECT_EQ(EndLevelUI::AddedMoney, row.payout) << "known before the first wait";
    // A missing key would read as the fallback -999, so the replay rows also prove that a 0 was
    // really written.
    EXPECT_EQ(CommittedInt(MoneyUI::kAddedMoneyKey), row.payout) << "promised in the store at once";
    EXPECT_EQ(CommittedInt(key), row.bestAfter) << "in the same commit as the promise";
    EXPECT_EQ(CommittedInt(EndLevelUI::kRockRewardKey), -1);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(StarScale(i), row.useMap && i < row.best ? 1.0f : 0.0f) << "star " << i << ": earlier stars show at once";
    RunSequence();
    EXPECT_EQ(starsPlaced, row.placed);
    EXPECT_EQ(math::RoundToInt(EndLevelUI::MoneyAnim), row.countUp);
    EXPECT_EQ(Window("Panel/MoneyStuff/Earned/Amount")->GetComponent<Text>()->text, "+" + std::to_string(row.countUp));
    EXPECT_EQ(Window("Panel/MoneyStuff")->activeSelf(), row.moneyShown);
    EXPECT_EQ(Window("Panel/Continue")->activeSelf(), !row.moneyShown);
    // `activeSelf` is the button's own switch. It is on even in the replay rows, where the money
    // group around it is off.
    EXPECT_TRUE(Window("Panel/MoneyStuff/NoThanks")->activeSelf());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(StarScale(i), row.useMap && i < std::max(row.best, row.stars) ? 1.0f : 0.0f) << "star " << i;
    EXPECT_EQ(MoneyUI::Money(), 1000) << "nothing is paid before the screen is left";
    // Continue pays the amount once and leaves.
    Press(row.moneyShown ? "Panel/MoneyStuff/NoThanks" : "Panel/Continue");
    EXPECT_EQ(MoneyUI::Money(), 1000 + row.payout);
    EXPECT_EQ(nextLevels, 1);
    // The promise is cleared with the payment; left standing, it would be paid again by the money
    // label of a later load.
    EXPECT_EQ(CommittedInt(MoneyUI::kAddedMoneyKey), 0);
  }
}

TEST_F(LevelEnd, EachNewStarPlaysThenBurstsTenCoinsFromItsCentreWhileTheCountUpGrows) {
  Open(true);
  Finish(0, 90, 3);
  std::vector<bool> wasActive;
  // An icon is new when it is active now and was not at the previous call. The lambda therefore
  // has to run after every frame, and a reused icon counts again once it has been seen inactive.
  auto newlyActive = [&] {
    std::vector<Object*> out;
    Object& pool = burst->object();
    // If the pool has grown, the added entries start as inactive, so its new icons are counted
    // too.
    wasActive.resize(pool.childCount(), false);
    for (size_t i = 0; i < pool.childCount(); ++i) {
      const bool active = pool.child(i)->activeSelf();
      if (active && !wasActive[i]) out.push_back(pool.child(i));
      wasActive[i] = active;
    }
    return out;
  };
  std::vector<std::string> shown;
  // The frame limit turns a stalled sequence into a failed star count below instead of an endless
  // loop.
  for (int frame = 0; frame < 150 && starsPlaced < 3; ++frame) {
    const int before = starsPlaced;
    Step();
    std::vector<Object*> fresh = newlyActive();
    if (starsPlaced == before) {
      EXPECT_TRUE(fresh.empty()) << "icons start only with a star";
      continue;
    }
    // Read in the very frame the star lands: 90 over three stars gives 30, 60 and 90.
    shown.push_back(Window("Panel/MoneyStuff/Earned/Amount")->GetComponent<Text>()->text);
    EXPECT_EQ(fresh.size(), 10u) << "star " << starsPlaced;
    // `starsPlaced` has already been raised for this star, while slots count from 0, hence the
    // minus one.
    const Vec3 centre = Window(("Panel/Stars/Slot" + std::to_string(starsPlaced - 1) + "/Star").c_str())
                            ->GetComponent<RectTransform>()->worldCenter();
    for (Object* icon : fresh)
      EXPECT_LE(glm::length(Vec2(icon->transform().position()) - Vec2(centre)), burst->noiseForce * 100 + 1);
  }
  EXPECT_EQ(starsPlaced, 3);
  Step();
  EXPECT_EQ(Window("Panel/MoneyStuff/Earned/Amount")->GetComponent<Text>()->text, "+90");
  EXPECT_EQ(shown, (std::vector<std::string>{"+30", "+60", "+90"})) << "the count-up grows by a third per star";
  EXPECT_FALSE(Window("Panel/MoneyStuff/NoThanks")->activeSelf()) << "\"no thanks\" waits 2 s after the last star";
  // Together with the single step above this stays just short of the 2 s wait; the next 0.3 s
  // carry it past.
  StepSeconds(1.8f);
  EXPECT_FALSE(Window("Panel/MoneyStuff/NoThanks")->activeSelf());
  StepSeconds(0.3f);
  EXPECT_TRUE(Window("Panel/MoneyStuff/NoThanks")->activeSelf());
}

TEST_F(LevelEnd, TheLevelsMoneyIsTakenBeforeTheFirstWaitThoughItsObjectIsGoneByThen) {
  Open(true);
  Finish(2, 60, 3);
  Step();
  EXPECT_FALSE(GameManager::CurrentLevel) << "the level object went at the end of the finish frame";
  RunSequence();
  // The count-up still reaches the full 60 after the level is gone, so the amount must have been
  // copied during the event.
  EXPECT_FLOAT_EQ(EndLevelUI::MoneyAnim, 60);
  EXPECT_EQ(EndLevelUI::AddedMoney, 60);
}

TEST_F(LevelEnd, TheSequenceRunsOncePerScreenAndEndsQuietlyWithItsObject) {
  Open(true);
  Finish(0, 30, 3);
  GameManager::OnLevelEnd.Raise(3);
  // Stars come 0.4 s apart, so 0.45 s lies after the first and before the second at 0.8 s. Two
  // sequences side by side would have placed two stars by now.
  StepSeconds(0.45f);
  EXPECT_EQ(starsPlaced, 1) << "a second level end does not start a second sequence";
  Object::Destroy(screenObject);
  StepSeconds(3.5f);
  EXPECT_EQ(starsPlaced, 1) << "no star after the screen went";
}

// `paid` is what the balance gains over 1000. `watchToTheEnd` matters only in rows without a
// ticket, and `leftAtOnce` tells whether the click itself pays and leaves, with no frame in
// between.
struct RewardCase {
  const char* name;
  int tickets;
  bool noneReady;
  bool watchToTheEnd;
  int paid;
  bool leftAtOnce;
};

TEST_F(LevelEnd, TheMultipliedRewardPaysThreeTimesByATicketAtOnceOrByAnAdvertisementOnItsClose) {
  const std::vector<RewardCase> rows = {
      {"a ticket pays 3 times and leaves at once", 1, false, true, 300, true},
      {"an advertisement watched pays 3 times; its close leaves", 0, false, true, 300, false},
      {"an advertisement closed early forfeits the amount and leaves", 0, false, false, 0, false},
  };
  for (const RewardCase& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    ResetEconomy();
    Preferences::DeleteAll();
    nextLevels = starsPlaced = 0;
    Open(true, row.tickets);
    Finish(0, 100, 3);
    RunSequence();
    EXPECT_EQ(Window("Panel/MoneyStuff/Reward/Label")->GetComponent<Text>()->text, "Get 300");
    Press("Panel/MoneyStuff/Reward");
    if (row.leftAtOnce) {
      EXPECT_EQ(MoneyUI::Money(), 1000 + row.paid);
      EXPECT_EQ(nextLevels, 1);
      EXPECT_EQ(TicketInApp::TicketsCount, row.tickets - 1);
    } else {
      EXPECT_EQ(nextLevels, 0) << "the advertisement shows first";
      Step(3);
      ASSERT_TRUE(mediation->isShowing());
      // Ends the show without its reward; otherwise the loop below lets the advertisement run out.
      if (!row.watchToTheEnd) mediation->FinishShow(false);
      // Set if some frame commits the raised balance while the promise is still stored. A process
      // ending there would pay the player a second time at its next start. The row closed early
      // never raises the balance, so it cannot set this.
      bool creditedAlone = false;
      for (int f = 0; f < 120 && nextLevels == 0; ++f) {
        Step();
        // A crash right after the reward: the promise is gone in the same commit that paid it.
        if (MoneyUI::Money() != 1000)
          creditedAlone |= CommittedInt(MoneyUI::kMoneyKey) == 1300 && CommittedInt(MoneyUI::kAddedMoneyKey) != 0;
      }
      EXPECT_FALSE(creditedAlone);
      EXPECT_EQ(MoneyUI::Money(), 1000 + row.paid);
      EXPECT_EQ(nextLevels, 1);
    }
    // Zero in the forfeited row as well, so the lost amount does not come back through a later
    // label.
    EXPECT_EQ(CommittedInt(MoneyUI::kAddedMoneyKey), 0);
    EXPECT_EQ(CommittedInt(MoneyUI::kMoneyKey), 1000 + row.paid);
    // Nothing pays or moves on a second time.
    Press("Panel/MoneyStuff/NoThanks");
    screen->NextLevel();
    StepSeconds(1.5f);
    EXPECT_EQ(nextLevels, 1);
    EXPECT_EQ(MoneyUI::Money(), 1000 + row.paid);
  }
}

TEST_F(LevelEnd, PressingTheOfferAgainAfterNothingShowedListensToTheCloseOnceAndMovesOnOnce) {
  Open(true);
  Finish(0, 100, 3);
  RunSequence();
  NoAdvertisementLeft();
  // Taken as a baseline after the drain, since others may listen to this event too; only the
  // difference belongs to the screen.
  const size_t closeListeners = QorKestrovaHelper::OnRewardClosed.Count();
  Press("Panel/MoneyStuff/Reward");
  // Called directly, so the request reaches the screen even if its button no longer accepts
  // clicks.
  screen->UI_Reward();
  screen->UI_Reward();
  Step(3);
  EXPECT_EQ(QorKestrovaHelper::OnRewardClosed.Count(), closeListeners + 1) << "one subscription however often pressed";
  EXPECT_EQ(nextLevels, 0) << "nothing showed; the screen stays";
  // A rewarded advertisement closes at last, without its reward, and then another one.
  QorKestrovaHelper::OnRewardClosed.Raise();
  EXPECT_EQ(nextLevels, 1) << "one move on, not one per press";
  QorKestrovaHelper::OnRewardClosed.Raise();
  screen->UI_NextLevel();
  screen->NextLevel();
  EXPECT_EQ(nextLevels, 1) << "once per screen";
  EXPECT_EQ(MoneyUI::Money(), 1000) << "closed without its reward: the amount is forfeited";
  EXPECT_EQ(CommittedInt(MoneyUI::kAddedMoneyKey), 0);
  EXPECT_EQ(QorKestrovaHelper::OnRewardClosed.Count(), closeListeners) << "leaving drops the subscription";
}

TEST_F(LevelEnd, ContinuingTwicePaysOnceAndMovesOnOnce) {
  Open(true);
  Finish(0, 100, 3);
  RunSequence();
  Press("Panel/MoneyStuff/NoThanks");
  // The repeats come by the button, by its handler and by `NextLevel` itself, so each way out has
  // to respect that the screen has already left.
  Press("Panel/MoneyStuff/NoThanks");
  screen->UI_NextLevel();
  screen->NextLevel();
  EXPECT_EQ(nextLevels, 1);
  EXPECT_EQ(MoneyUI::Money(), 1100);
}

TEST_F(LevelEnd, AScreenTornDownWhileWaitingForAnAdvertisementLeavesNothingBehind) {
  Open(true);
  Finish(0, 100, 3);
  RunSequence();
  NoAdvertisementLeft();
  const size_t closeListeners = QorKestrovaHelper::OnRewardClosed.Count();
  // Asked while nothing can show (the button's checker would grey it out by now).
  screen->UI_Reward();
  EXPECT_EQ(QorKestrovaHelper::OnRewardClosed.Count(), closeListeners + 1);
  // The scene reloads with the screen still waiting (the player went to the map).
  LoadNewScene([&] {
    // The scene ends up with two balance displays, this label and the one inside the screen, yet
    // the promised 100 may be added only once.
    AddRewardServices();
    Place("prefabs/economy/MoneyLabel", MakeCanvas());
    Place("prefabs/economy/LevelEndScreen");
  });
  EXPECT_EQ(QorKestrovaHelper::OnRewardClosed.Count(), closeListeners) << "the old screen's subscription went with it";
  EXPECT_EQ(MoneyUI::Money(), 1100) << "the promise is paid once, by the new load's first label";
  int newSceneMovedOn = 0;
  EndLevelUI::OnNextLevel.Add([&] { ++newSceneMovedOn; });
  // A later rewarded advertisement elsewhere (an energy refill) closes: the new scene stays.
  QorKestrovaHelper::OnRewardClosed.Raise();
  Step();
  EXPECT_EQ(newSceneMovedOn, 0);
  EXPECT_EQ(MoneyUI::Money(), 1100);
}

TEST_F(LevelEnd, AGameClosedWhileTheScreenWaitsPaysThePromiseOnceAtTheNextStart) {
  Open(true);
  // Two new stars on 100 promise 50.
  Finish(1, 100, 2);
  RunSequence();
  EXPECT_EQ(CommittedInt(MoneyUI::kAddedMoneyKey), 50);
  // The process ends here; the next one starts on what the store holds.
  NewProcess();
  // The first load pays the promise and clears it; the second must find nothing, or the balance
  // would read 1100.
  for (int load = 0; load < 2; ++load) {
    LoadNewScene([&] { Place("prefabs/economy/MoneyLabel", MakeCanvas()); });
    Step();
  }
  EXPECT_EQ(MoneyUI::Money(), 1050);
  EXPECT_EQ(CommittedInt(MoneyUI::kAddedMoneyKey), 0);
  EXPECT_EQ(CommittedInt("LastStars1"), 2) << "the best stars were stored with the promise";
}

TEST_F(LevelEnd, WithoutTheMapTheLevelsMoneyIsPaidOnceOnLeavingAndTheRewardTriplesItOnce) {
  Open(false, 1);
  Finish(0, 80, 1);
  RunSequence();
  EXPECT_EQ(MoneyUI::Money(), 1000) << "not paid at once";
  EXPECT_EQ(Window("Panel/MoneyStuff/Reward/Label")->GetComponent<Text>()->text, "Get 240");
  Press("Panel/MoneyStuff/Reward");
  // 1000 + 3 * 80. Paying the plain 80 as well as the tripled amount would give 1320.
  EXPECT_EQ(MoneyUI::Money(), 1240) << "three times, not four";
  EXPECT_EQ(nextLevels, 1);
}

// With a multiplier of 1 the label shows `moneyAnim` rounded; with another it shows `addedMoney`
// times the multiplier. Each row sets both to different values, so reading the wrong one shows:
// the offer row would print about 100 instead of 36.
struct LabelCase {
  const char* name;
  float multiplier;
  const char* format;
  float moneyAnim;
  int addedMoney;
  const char* text;
};

TEST_F(LevelEnd, TheMoneyLabelsShowTheCountUpOrTheMultipliedPayout) {
  const std::vector<LabelCase> rows = {
      {"the count-up, rounded half to even", 1, "+{0}", 16.5f, 12, "+16"},
      {"the count-up of two thirds", 1, "{0}", 66.666664f, 50, "67"},
      {"the offer: three times the payout", 3, "Get {0}", 33.3f, 12, "Get 36"},
      {"a fractional multiplier prints its fraction", 1.5f, "{0} coins", 0, 25, "37.5 coins"},
      {"a format with a number spec", 2, "{0:F1}", 0, 7, "14.0"},
  };
  // The label stands alone, without a level-end screen; the test writes the two static amounts
  // itself.
  Object* o = Object::Create("Label", MakeCanvas());
  o->AddComponent<RectTransform>();
  o->AddComponent<Text>();
  auto* label = o->AddComponent<EarnedMoneyUI>();
  for (const LabelCase& row : rows) {
    SCOPED_TRACE(row.name);
    label->multipler = row.multiplier;
    label->format = row.format;
    EndLevelUI::MoneyAnim = row.moneyAnim;
    EndLevelUI::AddedMoney = row.addedMoney;
    // One label serves all rows, so it must pick up the changed amounts, multiplier and format
    // within a single frame.
    Step();
    EXPECT_EQ(o->GetComponent<Text>()->text, row.text);
  }
}

}  // namespace
