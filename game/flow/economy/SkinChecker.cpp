/*
 * Reads a skin's stored unlock flag at each switch-on and invokes one of two scene events; a later
 * unlock shows only at the next switch-on.
 */
#include "game/flow/economy/SkinChecker.h"

#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/vehicle/parts/Skin.h"
#include "game/vehicle/parts/SkinChanger.h"

void SkinChecker::OnEnable() {
  const Skin* s = skin.get();
  // Only a stored 1 counts as unlocked; a missing key or no skin leads to `NotUnlocked`.
  const bool unlocked = s && engine::Preferences::GetInt(SkinChanger::UnlockKey(s->Name()), 0) == 1;
  (unlocked ? Unlocked : NotUnlocked).Invoke();
}

void SkinChecker::Register() {
  engine::Kind<SkinChecker>("SkinChecker")
      .Field("skin", &SkinChecker::skin)
      .Field("Unlocked", &SkinChecker::Unlocked)
      .Field("NotUnlocked", &SkinChecker::NotUnlocked);
}
