#pragma once
// A reward step that unlocks and equips a skin (bound to a day of the daily pass). Every skin
// changer present applies it at once; with none present (the model is not built while the map
// is up) the choice is stored here, so the next set-up of the model applies it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Skin;

class SkinReward : public engine::Component {
 public:
  /// The skin handed out (a "Skins/" record).
  engine::Ref<Skin> skin;

  /// Raised with the skin a reward hands out; shared by every skin component.
  static inline engine::Event<const Skin*> ChangeSkinEvent;

  /// Raises `ChangeSkinEvent` with `skin`; stores it when no changer is there to.
  void Use();

  static void Register();
};
