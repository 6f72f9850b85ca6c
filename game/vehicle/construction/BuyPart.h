#pragma once
// A shop button of the build screen. What stands here so far is its free hand-out: designer
// wiring (a level's start) may put parts into the merge zone without charging or counting.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class BuyPart : public engine::Component {
 public:
  /// Suffix of the stored purchase count ("BuyCount" + partName).
  std::string partName;
  /// The two templates the free hand-out alternates between (entry 1 first).
  std::vector<engine::Ref<engine::Object>> partsToBuy;

  /// Puts the next of `partsToBuy` into the first free merge cell (entries 1, 0, 1, 0, ...),
  /// charging nothing and counting nothing. Nothing (logged) with fewer than two entries or
  /// without a free cell.
  void BuyEverything();

  /// Purchases of this kind so far ("BuyCount" + partName).
  int BuyCount() const { return _buyCount; }

  void OnCreate() override;

  static void Register();

  static constexpr const char* kBuyCountKey = "BuyCount";

 private:
  int _buyCount = 0;
  int r = 0;
};
