#pragma once
// The map extension that stands a gift at every level index that is a positive multiple of the
// settings' `PlaceBetweenLevel`, beside the level's place, on alternate sides for odd and even
// levels. A gift takes no room on the map.
#include "engine/core/Component.h"
#include "game/flow/map/IMapExtension.h"

class GiftPlacer : public engine::Component, public IMapExtension {
 public:
  void Enter(int levelId, float& offset, int& order, engine::Object* parent) override;
  /// Nothing: the map builder empties the extensions' parent itself.
  void Clear() override {}

  static void Register();
};
