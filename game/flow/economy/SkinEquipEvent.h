#pragma once
// Tells the interface whether a skin is the equipped one: when switched on, and, for a real
// skin, at every skin a reward hands out while on. The entry of the default look (no skin) is
// told only when switched on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/SceneEvent.h"

class Skin;

class SkinEquipEvent : public engine::Component {
 public:
  /// None: the entry of the default look.
  engine::Ref<Skin> skin;
  engine::SceneEvent Equip;
  engine::SceneEvent Unequip;

  void OnEnable() override;
  void OnDisable() override;

  /// `Equip` when `skinEvent` is this entry's skin, otherwise `Unequip`.
  void CheckEquip(const Skin* skinEvent);

  static void Register();
};
