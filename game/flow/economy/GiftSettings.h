#pragma once
// The designer values of the gifts on the level map.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "game/foundation/TransformData.h"

struct GiftSettings {
  /// The gift placed on the map (a template's root with a `Gift`).
  engine::Ref<engine::Object> GiftTemplate;
  /// A gift stands at every level index that is a positive multiple of this; 0 places none.
  int PlaceBetweenLevel = 0;
  /// A gift's place relative to its level's place on the map (x mirrored for even levels).
  DataExtension::TransformData Transform;
  /// The rewarded offer pays this many times the gift's amount.
  int RewardXCount = 1;
  /// Entry k - 1 is the amount of the gift at level k x `PlaceBetweenLevel`.
  std::vector<int> MoneyRewards;

  /// Whether level `levelId` has a gift.
  bool IsGiftLevel(int levelId) const {
    return levelId > 0 && PlaceBetweenLevel > 0 && levelId % PlaceBetweenLevel == 0;
  }
  /// The amount of the gift at `levelId`. A gift beyond the list pays its last entry; no list
  /// (or no gifts) pays 0.
  int GetMoneyReward(int levelId) const;

  static void DescribeFields(engine::FieldList<GiftSettings>& f) {
    f.Field("GiftTemplate", &GiftSettings::GiftTemplate)
        .Field("PlaceBetweenLevel", &GiftSettings::PlaceBetweenLevel)
        .Field("Transform", &GiftSettings::Transform)
        .Field("RewardXCount", &GiftSettings::RewardXCount)
        .Field("MoneyRewards", &GiftSettings::MoneyRewards);
  }
};
