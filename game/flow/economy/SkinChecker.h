#pragma once
// Tells the interface, when switched on, whether a skin is unlocked.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/SceneEvent.h"

class Skin;

class SkinChecker : public engine::Component {
 public:
  engine::Ref<Skin> skin;
  engine::SceneEvent Unlocked;
  engine::SceneEvent NotUnlocked;

  void OnEnable() override;

  static void Register();
};
