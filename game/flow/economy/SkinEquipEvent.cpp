/*
 * Compares an entry's skin with the stored choice at switch-on and invokes `Equip` or `Unequip`.
 * An entry with a skin then follows `SkinReward::ChangeSkinEvent` until it is switched off.
 */
#include "game/flow/economy/SkinEquipEvent.h"

#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/vehicle/parts/Skin.h"
#include "game/vehicle/parts/SkinChanger.h"
#include "game/flow/economy/SkinReward.h"

void SkinEquipEvent::OnEnable() {
  const std::string stored = engine::Preferences::GetString(SkinChanger::SaveKey, "");
  const Skin* s = skin.get();
  if (!s) {
    (stored.empty() ? Equip : Unequip).Invoke();
    return;
  }
  (stored == s->Name() ? Equip : Unequip).Invoke();
  SkinReward::ChangeSkinEvent.Add(this, &SkinEquipEvent::CheckEquip);
}

void SkinEquipEvent::OnDisable() { SkinReward::ChangeSkinEvent.RemoveAll(this); }

// Without the null test, an event raised with no skin would match an entry whose own skin is gone.
void SkinEquipEvent::CheckEquip(const Skin* skinEvent) { (skinEvent && skinEvent == skin.get() ? Equip : Unequip).Invoke(); }

void SkinEquipEvent::Register() {
  engine::Kind<SkinEquipEvent>("SkinEquipEvent")
      .Field("skin", &SkinEquipEvent::skin)
      .Field("Equip", &SkinEquipEvent::Equip)
      .Field("Unequip", &SkinEquipEvent::Unequip);
}
