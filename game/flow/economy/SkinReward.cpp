#include "game/flow/economy/SkinReward.h"

#include "engine/data/Registry.h"
#include "game/vehicle/parts/Skin.h"
#include "game/vehicle/parts/SkinChanger.h"

void SkinReward::Use() {
  const Skin* s = skin.get();
  const bool applied = SkinChanger::LiveCount() > 0;
  ChangeSkinEvent.Raise(s);
  // Nobody wears it yet: keep the choice, so the model's next set-up puts it on.
  if (!applied) SkinChanger::SaveSkin(s);
}

void SkinReward::Register() {
  engine::Kind<SkinReward>("SkinReward").Field("skin", &SkinReward::skin).Operation("Use", &SkinReward::Use);
}
