#include "game/flow/FlowKinds.h"

#include "game/flow/EndLevelUI.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSettingsWrapper.h"
#include "game/flow/MoneyReward.h"
#include "game/flow/SoundManager.h"
#include "game/levels/objects/LevelObjectsKinds.h"

void RegisterFlowKinds() {
  RegisterLevelObjectsKinds();
  GameManager::Register();
  GameSettingsWrapper::Register();
  MoneyReward::Register();
  EndLevelUI::Register();
  SoundManager::Register();
}
