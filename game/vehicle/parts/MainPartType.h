#pragma once
// One preset box of a blueprint: its box type, decoration, star and template override.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "game/vehicle/parts/BoxPartType.h"

class MainPartType : public engine::Asset {
 public:
  const engine::Ref<::BoxPartType>& BoxPartType() const { return _boxPartType; }
  /// The decoration is drawn from the grid's random list instead of `ChildThings`.
  bool UseRandom() const { return _useRandom; }
  /// Decoration placed inside the box when `UseRandom` is off (may be none).
  const engine::Ref<engine::Object>& ChildThings() const { return _childThings; }
  /// Template used instead of the grid's default box (a driver, an explosive box...); may be none.
  const engine::Ref<engine::Object>& OverrideDefaultTemplate() const { return _overrideDefaultTemplate; }
  /// The box bears a star and counts toward the level's star rating.
  bool UseForStar() const { return _useForStar; }

  static void Register();

 private:
  engine::Ref<::BoxPartType> _boxPartType;
  bool _useRandom = false;
  engine::Ref<engine::Object> _childThings;
  engine::Ref<engine::Object> _overrideDefaultTemplate;
  bool _useForStar = false;
};
