#pragma once
// A shop button of the build screen: each purchase puts a new part of its kind into the merge
// zone. The price grows linearly with the purchases of that kind; purchases are free while free
// purchases (granted by the loss offers) are left; and from the fourth level on a player who
// cannot afford the part may take it for a rewarded offer (a ticket or an advertisement).
//
// Nothing is charged unless the merge zone has a free cell: it is tested before paying and
// again when a reward completes, and a reward's completion dies with the button.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}

class BuyPart : public engine::Component {
 public:
  // --- Static state ---
  /// The highest price any shop button computed since the process started; never lowered.
  static inline int MaxCost = 0;
  /// Raised after every purchase, with whether a reward paid for it.
  static inline engine::Event<bool> ObBuyPart;
  /// Makes every shop button refresh.
  static inline engine::Event<> OnUpdateStateAll;
  /// Raises `OnUpdateStateAll`.
  static void UpdateStateAll() { OnUpdateStateAll.Raise(); }

  // --- Designer fields ---
  /// What a purchase puts into the merge zone.
  engine::Ref<engine::Object> part;
  /// The paying buy button.
  engine::Ref<engine::Button> button;
  /// The watch-an-advertisement buy button.
  engine::Ref<engine::Button> rewardButton;
  /// The price label.
  engine::Ref<engine::Text> textCost;
  /// Suffix of the stored purchase count ("BuyCount" + partName).
  std::string partName;
  /// Price of the first purchase.
  float defaultPrice = 0;
  /// Price increase per purchase made.
  float multiple = 0;
  /// The two templates the free hand-out alternates between (entry 1 first).
  std::vector<engine::Ref<engine::Object>> partsToBuy;

  /// defaultPrice + multiple · purchases, in single precision, rounded half to even.
  int Cost() const { return CostFor(defaultPrice, multiple, _buyCount); }
  static int CostFor(float defaultPrice, float multiple, int buyCount);

  /// Purchases of this kind so far ("BuyCount" + partName).
  int BuyCount() const { return _buyCount; }

  /// Refreshes the price label and the two buttons.
  void UpdateState();
  /// The buy button: a free purchase while free purchases are left, else a paid one.
  void UI_Buy();
  /// The reward button: the part for a rewarded offer.
  void UI_RewardBuy();
  /// Counts the purchase, puts the part into the merge zone and raises `ObBuyPart`. Nothing
  /// (logged) without a free merge cell.
  void Buy(bool rewarded);
  /// Puts the next of `partsToBuy` into the first free merge cell (entries 1, 0, 1, 0, ...),
  /// charging nothing and counting nothing. Nothing (logged) with fewer than two entries or
  /// without a free cell.
  void BuyEverything();

  void OnCreate() override;
  void OnStart() override { UpdateState(); }
  void OnTeardown() override;

  static void Register();
  /// Back to the state of a new process (tests, tools).
  static void ResetStatics();

  static constexpr const char* kBuyCountKey = "BuyCount";
  static constexpr const char* kFreePartsKey = "FreeParts";
  /// The rewarded offer's placement.
  static constexpr const char* kRewardPlacement = "reward_buy_part";
  /// The reward button shows from this level index on (the fourth level).
  static constexpr int kRewardFromLevel = 3;
  /// The price label while free purchases are left.
  static constexpr const char* kFreeText = "FREE";

 private:
  void OnMoneyChange(int) { UpdateState(); }
  void OnRewardCompleted(bool ticket);
  /// Whether the merge zone can take a part; logs why not.
  bool CanSpawn(const char* what) const;

  int _buyCount = 0;
  int r = 0;
};
