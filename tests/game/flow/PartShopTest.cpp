// The part shop, the new-part popup and the loss offers through the shipped game scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildExtrasFixture.h"
#include "engine/physics/Joint.h"
#include "game/effects/OutlineSystem.h"
#include "game/flow/MoneyReward.h"
#include "game/services/RewardController.h"
#include "game/services/publisher/Kestrova.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/NewPartUI.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

using engine::Preferences;

namespace {

// Checks the shop's prices, button states and purchases, the new-part popup and the offers after
// losses, all in the shipped game scene. Tests set the inputs behind the shop (stored counts,
// money, tickets, the advertisement, the merge zone), then press a button with Click or call its
// handler directly to get past a disabled or hidden button. Changes made behind the shop's back
// show only after BuyPart::UpdateStateAll. A ticket pays within the call, while an advertisement
// completes frames later, so those tests step until it has ended. Tables that depend on what the
// load reads restart the game on an empty store for each row.
class PartShop : public BuildExtras {};

// --- Prices ---

TEST(PartShopCost, PricesGrowLinearlyAndRoundHalvesToEven) {
  struct Row {
    float first, step;
    int count, cost;
  };
  // The halves show the rule: 10 + 2.5 x 1 = 12.5 gives 12 and 10 + 2.5 x 3 = 17.5 gives 18, each
  // the even neighbour. Rounding halves up would give 13 for the first, rounding them down 17 for
  // the second.
  const Row rows[] = {{10, 2.5f, 0, 10}, {10, 2.5f, 1, 12}, {10, 2.5f, 2, 15}, {10, 2.5f, 3, 18},
                      {10, 2.5f, 4, 20}, {10, 2.5f, 5, 22}, {0.5f, 1, 0, 0},   {1.5f, 1, 0, 2},
                      {20, 10, 7, 90},   {12.4f, 0, 9, 12}};
  for (const Row& r : rows)
    EXPECT_EQ(BuyPart::CostFor(r.first, r.step, r.count), r.cost) << r.first << " + " << r.step << " x " << r.count;
}

TEST_F(PartShop, TheLabelShowsThePriceOfTheStoredCountAndMaxCostKeepsTheHighest) {
  struct Row {
    int frames, rockets;
    const char* frameLabel;
    int maxCost;
  };
  // Frame 10 + 5 per purchase, rocket 40 + 15 per purchase (the scene's prices).
  const Row rows[] = {{0, 0, "10", 40}, {3, 0, "25", 40}, {0, 2, "10", 70}, {20, 1, "110", 110}};
  // Follows the highest price over the rows, as the static does: 40, 40, 70 (40 + 15 x 2) and 110
  // (10 + 5 x 20, above the rocket's 55).
  int highest = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.frames) + " frames, " + std::to_string(r.rockets) + " rockets");
    Stop();
    // The store is replaced between Stop and Start, so the game comes up without the purchase
    // counts of the row before.
    store = std::make_shared<engine::MemoryPreferenceStore::Data>();
    Start();
    BuyPart::MaxCost = highest;  // the process lives on: the highest price is never lowered
    OpenLevel(1, 1, [&] {
      Preferences::SetInt("BuyCountFrame", r.frames);
      Preferences::SetInt("BuyCountRocket", r.rockets);
      Preferences::SetInt("Money", 1000);
    });
    EXPECT_EQ(CostText("Frame"), r.frameLabel);
    highest = std::max(highest, r.maxCost);
    EXPECT_EQ(BuyPart::MaxCost, highest);
  }
}

// --- The refresh states ---

TEST_F(PartShop, RefreshStatesFollowFreePurchasesMoneyTheAdvertisementAndTheLevel) {
  OpenLevel(1);
  // The rows only lock and unlock the advertisement, so one has to be loaded first for the
  // unlocked rows to find it available.
  ASSERT_TRUE(StepUntil([] { return Kestrova::IsAdAvailable(AdType::RewardedVideo); }, 10)) << "an advertisement loads";
  BuyPart* shop = Shop("Rocket");
  ASSERT_NE(shop, nullptr);
  EmptyMergeZone();
  Step();
  struct Row {
    const char* name;
    // `level` is the index from zero, so 3 is the level 4 of the row names and 2 lies just below
    // it.
    int freeParts, money, level;
    bool ad, fullZone;
    const char* label;
    bool buyShown, buyInteractable, rewardShown;
  };
  // The rocket costs 40, so 40 and 39 coins are the two sides of the limit. The reward button
  // replaces the buy button only when money is short, an advertisement is ready, the level is
  // reached and a cell is free; when one of these fails, the buy button stays, disabled. A full
  // zone disables even a free purchase.
  const Row rows[] = {
      {"free", 2, 0, 1, true, false, "FREE", true, true, false},
      {"free, full zone", 1, 0, 1, true, true, "FREE", true, false, false},
      {"affordable", 0, 40, 1, true, false, "40", true, true, false},
      {"affordable, full zone", 0, 40, 4, true, true, "40", true, false, false},
      {"short with an advertisement from level 4", 0, 39, 3, true, false, "40", false, false, true},
      {"short without an advertisement", 0, 39, 3, false, false, "40", true, false, false},
      {"short with an advertisement below level 4", 0, 39, 2, true, false, "40", true, false, false},
      {"short, full zone", 0, 0, 3, true, true, "40", true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Preferences::SetInt(BuyPart::kFreePartsKey, r.freeParts);
    // Spends the whole balance, so the amount added next is exactly the row's money and not a sum
    // over the rows.
    MoneyUI::TryGetMoney(MoneyUI::Money(), nullptr);
    MoneyUI::AddMoney(r.money);
    // Only the id is set and no level is started; the refresh below reads it as if that level were
    // being played.
    GameManager::CurrentLevelID = r.level;
    if (r.ad) Kestrova::UnlockAd(AdType::RewardedVideo, "test");
    else Kestrova::LockAd(AdType::RewardedVideo, "test");
    // Emptied for each row, so a zone filled by an earlier row doesn't carry over.
    EmptyMergeZone();
    if (r.fullZone) FillMergeZone();
    BuyPart::UpdateStateAll();
    EXPECT_EQ(CostText("Rocket"), r.label);
    EXPECT_EQ(Shown(ShopPath("Rocket") + "/Buy"), r.buyShown);
    EXPECT_EQ(shop->button->interactable, r.buyInteractable);
    EXPECT_EQ(Shown(ShopPath("Rocket") + "/RewardBuy"), r.rewardShown);
  }
  Kestrova::UnlockAd(AdType::RewardedVideo, "test");
}

// --- Purchases ---

TEST_F(PartShop, PaidAndFreePurchasesCountChargeAndPutThePartIntoTheMergeZone) {
  OpenLevel(1, 1, [] { Preferences::SetInt("Money", 100); });
  EmptyMergeZone();
  Step();
  std::vector<bool> heard;
  // The flag tells how the part was paid for: false for money or a free purchase, true for a
  // ticket or an advertisement.
  BuyPart::ObBuyPart.Add([&](bool rewarded) { heard.push_back(rewarded); });
  Click(ShopPath("Frame") + "/Buy");
  EXPECT_EQ(MoneyUI::Money(), 90);
  EXPECT_EQ(Preferences::GetInt("BuyCountFrame", 0), 1);
  EXPECT_EQ(PartsInMergeZone("Frame"), 1);
  EXPECT_EQ(CostText("Frame"), "15");
  // Free purchases cost nothing, still count, and the label says so until they are spent.
  Preferences::SetInt(BuyPart::kFreePartsKey, 1);
  BuyPart::UpdateStateAll();
  EXPECT_EQ(CostText("Frame"), "FREE");
  Click(ShopPath("Frame") + "/Buy");
  EXPECT_EQ(MoneyUI::Money(), 90) << "a free purchase with a full balance is still free";
  // The default of -1 makes sure the counter was really written as 0 and not removed.
  EXPECT_EQ(Preferences::GetInt(BuyPart::kFreePartsKey, -1), 0);
  EXPECT_EQ(Preferences::GetInt("BuyCountFrame", 0), 2);
  // Two purchases are counted by now, the free one included: 10 + 5 x 2 = 20.
  EXPECT_EQ(CostText("Frame"), "20") << "the count grew, so the price after the free purchase is higher";
  EXPECT_EQ(PartsInMergeZone("Frame"), 2);
  // Short of money: nothing happens.
  MoneyUI::TryGetMoney(MoneyUI::Money() - 5, nullptr);
  // The handler is called directly, past the disabled button, so the refusal has to come from
  // UI_Buy itself: 5 coins against a price of 20.
  Shop("Frame")->UI_Buy();
  EXPECT_EQ(MoneyUI::Money(), 5);
  EXPECT_EQ(PartsInMergeZone("Frame"), 2);
  // Two entries for three attempts: the refused one must not be announced.
  EXPECT_EQ(heard, (std::vector<bool>{false, false}));
}

TEST_F(PartShop, AFullMergeZoneChargesNothingWhateverPays) {
  // The balance covers the price many times over, so only the full zone can be the reason for a
  // refusal.
  OpenLevel(1, 1, [] { Preferences::SetInt("Money", 500); });
  ASSERT_TRUE(StepUntil([] { return Kestrova::IsAdAvailable(AdType::RewardedVideo); }, 10));
  FillMergeZone();
  BuyPart* shop = Shop("Frame");
  int purchases = 0;
  BuyPart::ObBuyPart.Add([&](bool) { ++purchases; });
  struct Row {
    const char* name;
    int freeParts, tickets;
    bool reward;
  };
  const Row rows[] = {{"money", 0, 0, false}, {"free purchase", 2, 0, false}, {"ticket", 0, 2, true},
                      {"advertisement", 0, 0, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Preferences::SetInt(BuyPart::kFreePartsKey, r.freeParts);
    TicketInApp::TicketsCount = r.tickets;
    const auto shows = Kestrova::RewardPlacement();
    if (r.reward) shop->UI_RewardBuy();
    else shop->UI_Buy();
    // Gives a delayed charge, grant or advertisement time to appear before the row is checked for
    // having changed nothing.
    runner->StepSeconds(1.5f);
    EXPECT_EQ(MoneyUI::Money(), 500);
    EXPECT_EQ(Preferences::GetInt(BuyPart::kFreePartsKey, -1), r.freeParts);
    EXPECT_EQ(TicketInApp::TicketsCount, r.tickets) << "no ticket was spent";
    // The callback is set while a reward is outstanding, so an empty one means that none was
    // requested.
    EXPECT_FALSE(RewardController::OnSuccses) << "no advertisement was asked for";
    EXPECT_EQ(Preferences::GetInt("BuyCountFrame", 0), 0);
  }
  EXPECT_EQ(purchases, 0);
}

TEST_F(PartShop, ARewardThatCompletesAfterTheZoneFilledOrTheButtonWentGrantsNothing) {
  OpenLevel(1, 1, [] { Preferences::SetInt("Money", 0); });
  ASSERT_TRUE(StepUntil([] { return Kestrova::IsAdAvailable(AdType::RewardedVideo); }, 10));
  EmptyMergeZone();
  Step();
  // With a ticket the reward would be paid at once, and there would be no time between request and
  // completion to test.
  TicketInApp::TicketsCount = 0;
  int purchases = 0;
  std::vector<bool> rewarded;
  BuyPart::ObBuyPart.Add([&](bool r) {
    ++purchases;
    rewarded.push_back(r);
  });
  // The advertisement plays; meanwhile the zone fills.
  engine::LogCapture logs;
  Shop("Wheel")->UI_RewardBuy();
  ASSERT_TRUE(RewardController::OnSuccses);
  // The zone had room when the advertisement was requested, so only a second check at its
  // completion can refuse the part.
  FillMergeZone();
  // Waits for both signs of the end: the callback is cleared and no video is showing.
  ASSERT_TRUE(StepUntil([] { return !RewardController::OnSuccses && !Kestrova::IsVideoAdsShowing(); }, 10))
      << "the advertisement ended";
  EXPECT_EQ(logs.Count("no free merge cell; rewarded purchase refused"), 1) << "the completion came and was refused";
  EXPECT_EQ(purchases, 0);
  EXPECT_EQ(Preferences::GetInt("BuyCountWheel", 0), 0);
  EXPECT_EQ(PartsInMergeZone("Wheel"), 0);

  // The button is torn down while the advertisement plays.
  EmptyMergeZone();
  Step(2);
  ASSERT_TRUE(StepUntil([] { return Kestrova::IsAdAvailable(AdType::RewardedVideo); }, 10));
  Shop("Wheel")->UI_RewardBuy();
  ASSERT_TRUE(RewardController::OnSuccses);
  // Destroys the button at once and not at the end of the frame, so it is gone before the reward
  // completes. The completion must then neither touch it nor grant anything.
  engine::Object::DestroyImmediate(&Shop("Wheel")->object());
  ASSERT_TRUE(StepUntil([] { return !RewardController::OnSuccses && !Kestrova::IsVideoAdsShowing(); }, 10));
  EXPECT_EQ(purchases, 0);
  // Each cell being free shows that no part of any kind was granted.
  EXPECT_EQ(MergeGrid::FreeCount(), static_cast<int>(MergeGrid::Cells().size()));

  // Paid by a ticket with room: the part comes, counted, heard as rewarded.
  ASSERT_TRUE(StepUntil([] { return Kestrova::IsAdAvailable(AdType::RewardedVideo); }, 10));
  TicketInApp::TicketsCount = 1;
  // The rocket's button is used because the wheel's was destroyed above. A ticket completes within
  // the call, so the results are checked without stepping.
  Shop("Rocket")->UI_RewardBuy();
  EXPECT_EQ(purchases, 1);
  EXPECT_EQ(rewarded, std::vector<bool>{true});
  EXPECT_EQ(PartsInMergeZone("Rocket"), 1);
  EXPECT_EQ(Preferences::GetInt("BuyCountRocket", 0), 1);
}

TEST_F(PartShop, TheHandOutWithTooFewEntriesOrNoFreeCellDoesNothing) {
  OpenLevel(1);
  EmptyMergeZone();
  BuyPart* shop = Shop("Frame");  // no hand-out entries
  engine::LogCapture logs;
  // The entries are checked before the cells: the zone is empty here, so the log line can only be
  // about the missing templates.
  shop->BuyEverything();
  EXPECT_EQ(MergeGrid::FreeCount(), static_cast<int>(MergeGrid::Cells().size()));
  EXPECT_EQ(logs.Count("the hand-out needs two templates"), 1) << logs.Joined();
  FillMergeZone();
  Shop("Propeller")->BuyEverything();
  EXPECT_EQ(logs.Count("free merge cell; nothing handed out"), 1) << logs.Joined();
  // Unlike a purchase, a hand-out leaves the purchase count alone, so it must not raise the price.
  EXPECT_EQ(Preferences::GetInt("BuyCountPropeller", 0), 0) << "the hand-out counts nothing";
}

// --- The new-part popup ---

TEST_F(PartShop, AFirstMergeToANewLevelShowsAModelWithoutBehaviourAndARepeatShowsNothing) {
  OpenLevel(1);
  EmptyMergeZone();
  NewPartUI* popup = engine::Object::FindComponent<NewPartUI>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(MergeGrid::Instance()->SpawnPart(*Tpl("Rocket", 0)), nullptr);
  ASSERT_NE(MergeGrid::Instance()->SpawnPart(*Tpl("Rocket", 0)), nullptr);
  Step(2);
  // Dragging one part onto an equal one merges them, so two level 0 rockets become a single one of
  // level 1.
  DragScreen(AtMerge(0), AtMerge(1));
  ASSERT_EQ(PartsInMergeZone("Rocket"), 1) << "the two rockets merged";
  EXPECT_TRUE(Shown("Game/HUD/NewPart/NewPartWindow"));
  EXPECT_TRUE(Part::BlockAll());
  // The highest level seen is stored for each kind of part; it is what keeps a later merge to the
  // same level from opening the popup again.
  EXPECT_EQ(Preferences::GetInt(NewPartUI::LastLevelKey(*Type("Rocket")), 0), 1);
  engine::Object* model = popup->Model();
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->activeInHierarchy());
  // The model keeps only the looks: with a Part it would count among the real ones, and with a
  // Rigidbody physics would move it.
  EXPECT_EQ(model->GetComponentInChildren<Part>(true), nullptr);
  EXPECT_EQ(model->GetComponentInChildren<engine::Rigidbody>(true), nullptr);
  EXPECT_EQ(model->transform().localScale(), Vec3(1.3f));
  EXPECT_NE(model->GetComponentInChildren<engine::MeshRenderer>(true), nullptr) << "the looks stay";
  // Counted while the model is still up; the same count after closing shows that it was never
  // among the parts.
  const size_t partsRegistered = engine::Object::FindComponents<Part>().size();
  Click("Game/HUD/NewPart/NewPartWindow/Continue");
  EXPECT_FALSE(Shown("Game/HUD/NewPart/NewPartWindow"));
  EXPECT_FALSE(Part::BlockAll());
  EXPECT_EQ(engine::Object::FindComponents<Part>().size(), partsRegistered);

  // A second merge to the same level: no popup; another kind is tracked apart.
  EmptyMergeZone();
  ASSERT_NE(MergeGrid::Instance()->SpawnPart(*Tpl("Rocket", 0)), nullptr);
  ASSERT_NE(MergeGrid::Instance()->SpawnPart(*Tpl("Rocket", 0)), nullptr);
  Step(2);
  DragScreen(AtMerge(0), AtMerge(1));
  ASSERT_EQ(PartsInMergeZone("Rocket"), 1);
  EXPECT_FALSE(Shown("Game/HUD/NewPart/NewPartWindow"));
  EXPECT_FALSE(Part::BlockAll());
  // The merge event is raised by hand, so no umbrellas have to be spawned and dragged.
  Part::OnMerge.Raise(Type("Umbrella"), 1);
  EXPECT_TRUE(Shown("Game/HUD/NewPart/NewPartWindow")) << "umbrellas are tracked apart from rockets";
}

TEST_F(PartShop, APopupTornDownWhileShownLiftsTheDragBlock) {
  OpenLevel(1);
  // Raising the event opens the popup without a real merge, which sets the drag block this test is
  // about.
  Part::OnMerge.Raise(Type("Frame"), 2);
  ASSERT_TRUE(Part::BlockAll());
  // The scene reloads (back to the map) with the popup up.
  Manager()->UI_ToMap();
  // There may be no manager during the reload, so it is tested before the map is looked for.
  ASSERT_TRUE(StepUntil([] { return Manager() && Shown("Map"); }, 3));
  // The block is static and outlives the scene; if the teardown didn't lift it, no part could be
  // dragged after the reload.
  EXPECT_FALSE(Part::BlockAll());
}

// --- Loss offers ---

TEST_F(PartShop, LossOffersFollowTheFailuresOnTheLevel) {
  struct Row {
    // `rock` is the stored "RockReward", the level whose unbreakable run was taken, or -1 for
    // none. On level 1 a stored 1 turns the run on whatever the losses are and hides the offers,
    // while a stored 2 belongs to another level and the ball is offered again.
    int losses, rock;
    bool money, parts, ball, chit;
  };
  // Thresholds of the scene: money from 2, free parts at exactly 3, the unbreakable run from 5.
  const Row rows[] = {{0, -1, false, false, false, false}, {1, -1, false, false, false, false},
                      {2, -1, true, false, false, false},  {3, -1, true, true, false, false},
                      {4, -1, true, false, false, false},  {5, -1, false, false, true, false},
                      {9, -1, false, false, true, false},  {9, 1, false, false, false, true},
                      {9, 2, false, false, true, false},   {0, 1, false, false, false, true}};
  // The offers give way to each other: 4 losses show only the money, 5 only the ball, and the free
  // parts appear at 3 alone, neither before nor after.
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.losses) + " losses, rock " + std::to_string(r.rock));
    Stop();
    store = std::make_shared<engine::MemoryPreferenceStore::Data>();
    Start();
    OpenLevel(1, 1, [&] {
      Preferences::SetInt("Lose1", r.losses);
      Preferences::SetInt("RockReward", r.rock);
    });
    EXPECT_EQ(Shown("Game/HUD/LossOffers/MoneyOffer"), r.money);
    EXPECT_EQ(Shown("Game/HUD/LossOffers/PartsOffer"), r.parts);
    EXPECT_EQ(Shown("Game/HUD/LossOffers/BallOffer"), r.ball);
    // Each load must work this out afresh: the run is on in the row with 9 losses and rock 1, and
    // a leftover value would fail the row with rock 2 after it.
    EXPECT_EQ(MoneyReward::UseChit, r.chit);
    EXPECT_EQ(OutlineSystem::Disable, !r.chit) << "outlines are drawn exactly during the unbreakable run";
  }
}

TEST_F(PartShop, OffersPayByTicketAndAFailureCountsForTheNextLoad) {
  OpenLevel(1, 1, [] {
    Preferences::SetInt("Lose1", 3);
    Preferences::SetInt("BuyCountRocket", 4);  // rocket 40 + 15 x 4 = 100: the offer pays 300
    Preferences::SetInt("Money", 7);
  });
  auto* offers = engine::Object::FindComponent<MoneyReward>();
  ASSERT_NE(offers, nullptr);
  EXPECT_EQ(BuyPart::MaxCost, 100);
  EXPECT_EQ(offers->MoneyAmount(), 300);
  EXPECT_EQ(Find("Game/HUD/LossOffers/MoneyOffer/Amount")->GetComponent<engine::Text>()->text, "+300 coins");
  // Enough tickets for both offers taken below, so each pays within the click and no advertisement
  // is needed.
  TicketInApp::TicketsCount = 3;
  Click("Game/HUD/LossOffers/MoneyOffer/Take");
  // The 300 is added to the 7 coins already there.
  EXPECT_EQ(MoneyUI::Money(), 307);
  EXPECT_FALSE(Shown("Game/HUD/LossOffers/MoneyOffer"));
  Preferences::SetInt(BuyPart::kFreePartsKey, 1);
  Click("Game/HUD/LossOffers/PartsOffer/Take");
  EXPECT_EQ(Preferences::GetInt(BuyPart::kFreePartsKey, 0), 3) << "three, even with one still left";
  EXPECT_EQ(CostText("Frame"), "FREE") << "every shop button refreshed";
  EXPECT_FALSE(Shown("Game/HUD/LossOffers/PartsOffer"));
  // With no ticket and no advertisement the panel stays and nothing changes.
  TicketInApp::TicketsCount = 0;
  Kestrova::LockAd(AdType::RewardedVideo, "test");
  // After 3 losses the ball offer isn't shown, so its handler is called directly.
  offers->UI_ShowRewardBall();
  EXPECT_FALSE(MoneyReward::UseChit);
  Kestrova::UnlockAd(AdType::RewardedVideo, "test");
  // A failure is counted for the next load.
  GameManager::OnLevelLose.Raise();
  // The load began with 3 stored losses, and the one failure raised here makes 4.
  EXPECT_EQ(Preferences::GetInt("Lose1", 0), 4);
}

TEST_F(PartShop, TheUnbreakableRunMakesTheNextLaunchsJointsUnbreakable) {
  OpenLevel(1, 1, [] { Preferences::SetInt("Lose1", 6); });
  ASSERT_TRUE(Shown("Game/HUD/LossOffers/BallOffer"));
  TicketInApp::TicketsCount = 1;
  Click("Game/HUD/LossOffers/BallOffer/Take");
  EXPECT_TRUE(MoneyReward::UseChit);
  EXPECT_FALSE(OutlineSystem::Disable);
  EXPECT_FALSE(Shown("Game/HUD/LossOffers/BallOffer"));
  // The level's id is stored rather than a plain flag, which ties the run to this level on later
  // loads too.
  EXPECT_EQ(Preferences::GetInt("RockReward", -1), 1);
  ASSERT_NE(Grid::PlacePartToCell({1, 1}, *Tpl("Frame", 0), false), nullptr);  // the launch needs a part of the player's
  Manager()->UI_Start();
  Step(3);
  ASSERT_TRUE(GameManager::GameStarted);
  auto joints = engine::Object::FindComponents<engine::Joint>();
  int launchJoints = 0;
  // Only joints on a Part or below one come from the vehicle; others in the scene may have a break
  // force of their own.
  for (engine::Joint* j : joints)
    if (j->object().GetComponentInParent<Part>()) {
      ++launchJoints;
      EXPECT_EQ(j->breakForce, engine::Joint::kUnbreakable) << j->object().name();
    }
  // Without this count the loop would pass even if the launch had made no joints at all.
  EXPECT_GT(launchJoints, 0) << "the preset construction was joined at the launch";
}

}  // namespace
