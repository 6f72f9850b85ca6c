/*
 * Sells parts into the merge zone through a button whose price grows with each purchase.
 * UpdateState derives the price, the label and the choice between buy and reward button from the
 * stored counts, the money and the free cells; it runs on money, cell and shared refresh events.
 * The paid, free and rewarded routes each check for room before anything is spent, then meet in
 * Buy, which counts, stores, spawns and announces. BuyEverything stands apart: it hands out a part
 * without charging or counting.
 */
#include "game/vehicle/construction/BuyPart.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/services/RewardController.h"
#include "game/services/publisher/Kestrova.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeGrid.h"

using engine::Preferences;

namespace {

void Show(const engine::Ref<engine::Button>& b, bool shown) {
  if (engine::Button* button = b.get()) button->object().SetActive(shown);
}

void SetInteractable(const engine::Ref<engine::Button>& b, bool interactable) {
  if (engine::Button* button = b.get()) button->interactable = interactable;
}

}  // namespace

// The price rises in a straight line. With a default of 100 and a step of 12.5, one purchase gives
// 112.5, charged as 112, and three give 137.5, charged as 138.
int BuyPart::CostFor(float defaultPrice, float multiple, int buyCount) {
  const float cost = defaultPrice + multiple * static_cast<float>(buyCount);
  // The default rounding mode rounds halves to even (12.5 gives 12, 13.5 gives 14).
  return static_cast<int>(std::nearbyint(cost));
}

void BuyPart::OnCreate() {
  // The key includes partName, so each part name has its own price progress, and buttons given the
  // same name load the same count.
  _buyCount = Preferences::GetInt(kBuyCountKey + partName, 0);
  // A count of purchases is never below none.
  if (_buyCount < 0) {
    engine::Log::Warning(std::string("BuyPart: stored \"") + kBuyCountKey + partName + "\" is " + std::to_string(_buyCount) +
                         ", below 0; counting from 0");
    _buyCount = 0;
  }
  MoneyUI::MoneyChange.Add(this, &BuyPart::OnMoneyChange);
  MergeCell::OnUpdateState.Add(this, &BuyPart::UpdateState);
  OnUpdateStateAll.Add(this, &BuyPart::UpdateState);
}

void BuyPart::OnTeardown() {
  MergeCell::OnUpdateState.Remove(this, &BuyPart::UpdateState);
  OnUpdateStateAll.Remove(this, &BuyPart::UpdateState);
  MoneyUI::MoneyChange.Remove(this, &BuyPart::OnMoneyChange);
}

void BuyPart::UpdateState() {
  const int cost = Cost();
  // Raised before the free-part return below, so a button counts towards the maximum even while it
  // shows no price. It only grows until ResetStatics.
  if (cost > MaxCost) MaxCost = cost;
  const int free = MergeGrid::FreeCount();
  // While a free part is held, money plays no role: the buy button is shown and needs only a free
  // cell.
  if (Preferences::GetInt(kFreePartsKey, 0) >= 1) {
    if (textCost) textCost->text = kFreeText;
    Show(rewardButton, false);
    Show(button, true);
    SetInteractable(button, free > 0);
    return;
  }
  const int money = MoneyUI::Money();
  if (textCost) textCost->text = std::to_string(cost);
  SetInteractable(button, free > 0 && money >= cost);
  // The offer replaces the buy button only when money is the sole obstacle. With a cost of 120, 80
  // in hand and a free cell, it appears if the level and the video allow it; with no free cell the
  // buy button stays, disabled.
  const bool offerReward = free >= 1 && money < cost && GameManager::CurrentLevelID >= kRewardFromLevel &&
                           Kestrova::IsAdAvailable(AdType::RewardedVideo);
  Show(button, !offerReward);
  Show(rewardButton, offerReward);
}

bool BuyPart::CanSpawn(const char* what) const {
  if (!part) {
    engine::Log::Error("BuyPart on '" + object().name() + "': no part template; " + what + " refused");
    return false;
  }
  if (!MergeGrid::Instance() || MergeGrid::FreeCount() <= 0) {
    engine::Log::Warning("BuyPart on '" + object().name() + "': no free merge cell; " + what + " refused, nothing charged");
    return false;
  }
  return true;
}

void BuyPart::UI_Buy() {
  // Has to come before any payment, since neither the free part nor the money is given back
  // further down.
  if (!CanSpawn("purchase")) return;
  const int freeParts = Preferences::GetInt(kFreePartsKey, 0);
  if (freeParts >= 1) {
    // Stored before Buy, whose UpdateState reads this count to choose between the free label and
    // the price. The count is shared by all buttons, hence the wider refresh after it.
    Preferences::SetInt(kFreePartsKey, freeParts - 1);
    Buy(false);
    UpdateStateAll();
    return;
  }
  // Cost is taken before Buy raises the count, so the player pays the price for the current count
  // and not the next one.
  if (MoneyUI::TryGetMoney(Cost(), nullptr)) Buy(false);
}

void BuyPart::UI_RewardBuy() {
  if (!Kestrova::IsAdAvailable(AdType::RewardedVideo)) {
    // The video went away after the button was shown, so the refresh takes the offer down.
    UpdateStateAll();
    return;
  }
  if (!CanSpawn("rewarded purchase")) return;
  RewardController::ShowReward(kRewardPlacement, engine::Delegate<bool>(this, &BuyPart::OnRewardCompleted));
}

void BuyPart::OnRewardCompleted(bool) {
  // The zone may have filled while the offer played.
  if (!CanSpawn("rewarded purchase")) return;
  Buy(true);
}

// Takes no payment itself; callers settle that first. Free and rewarded parts count as well, so
// they raise the next price just as a paid one does.
void BuyPart::Buy(bool rewarded) {
  if (!CanSpawn("purchase")) return;
  ++_buyCount;
  // Follows the increment so that the label already shows the next price.
  UpdateState();
  Preferences::SetInt(kBuyCountKey + partName, _buyCount);
  MergeGrid::Instance()->SpawnPart(*part);
  // Raised last, so listeners find the count stored and the part spawned.
  ObBuyPart.Raise(rewarded);
}

void BuyPart::BuyEverything() {
  if (partsToBuy.size() < 2) {
    engine::Log::Error("BuyPart on '" + object().name() + "': the hand-out needs two templates; nothing handed out");
    return;
  }
  // From 0 the index runs 1, 0, 1, 0, alternating between the first two templates, which is why
  // two are required above. It moves on even when the checks below hand nothing out.
  r = r == 0 ? 1 : r - 1;
  Preferences::SetInt(kBuyCountKey + partName, _buyCount);
  const engine::Object* tpl = partsToBuy[static_cast<size_t>(r)].get();
  MergeGrid* zone = MergeGrid::Instance();
  if (!tpl || !zone || !MergeGrid::FirstFreeCell()) {
    engine::Log::Warning("BuyPart on '" + object().name() + "': no template, merge zone or free merge cell; nothing handed out");
    return;
  }
  zone->SpawnPart(*tpl);
}

// Also drops the refresh subscriptions of buttons that still exist. The money and cell events
// belong to other classes and are left alone.
void BuyPart::ResetStatics() {
  MaxCost = 0;
  ObBuyPart.Clear();
  OnUpdateStateAll.Clear();
}

void BuyPart::Register() {
  engine::Kind<BuyPart>("BuyPart")
      .Field("part", &BuyPart::part)
      .Field("button", &BuyPart::button)
      .Field("rewardButton", &BuyPart::rewardButton)
      .Field("textCost", &BuyPart::textCost)
      .Field("partName", &BuyPart::partName)
      .Field("defaultPrice", &BuyPart::defaultPrice)
      .Field("multiple", &BuyPart::multiple)
      .Field("partsToBuy", &BuyPart::partsToBuy)
      .Operation("UI_Buy", &BuyPart::UI_Buy)
      .Operation("UI_RewardBuy", &BuyPart::UI_RewardBuy)
      .Operation("BuyEverything", &BuyPart::BuyEverything);
}
