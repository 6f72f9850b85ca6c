#include "game/vehicle/construction/BuyPart.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/vehicle/construction/MergeGrid.h"

void BuyPart::OnCreate() {
  _buyCount = engine::Preferences::GetInt(kBuyCountKey + partName, 0);
  // A count of purchases is never below none.
  if (_buyCount < 0) {
    engine::Log::Warning(std::string("BuyPart: stored \"") + kBuyCountKey + partName + "\" is " + std::to_string(_buyCount) +
                         ", below 0; counting from 0");
    _buyCount = 0;
  }
}

void BuyPart::BuyEverything() {
  if (partsToBuy.size() < 2) {
    engine::Log::Error("BuyPart on '" + object().name() + "': the hand-out needs two templates; nothing handed out");
    return;
  }
  r = r == 0 ? 1 : r - 1;
  engine::Preferences::SetInt(kBuyCountKey + partName, _buyCount);
  const engine::Object* tpl = partsToBuy[static_cast<size_t>(r)].get();
  MergeGrid* zone = MergeGrid::Instance();
  if (!tpl || !zone || !MergeGrid::FirstFreeCell()) {
    engine::Log::Warning("BuyPart on '" + object().name() + "': no template, merge zone or free merge cell; nothing handed out");
    return;
  }
  zone->SpawnPart(*tpl);
}

void BuyPart::Register() {
  engine::Kind<BuyPart>("BuyPart")
      .Field("partName", &BuyPart::partName)
      .Field("partsToBuy", &BuyPart::partsToBuy)
      .Operation("BuyEverything", &BuyPart::BuyEverything);
}
