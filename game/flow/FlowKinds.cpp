#include "game/flow/FlowKinds.h"

#include "game/flow/EarnedMoneyUI.h"
#include "game/flow/EndLevelUI.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSettingsWrapper.h"
#include "game/flow/MoneyReward.h"
#include "game/flow/SoundManager.h"
#include "game/flow/economy/EconomyKinds.h"
#include "game/levels/LevelsKinds.h"

void RegisterFlowKinds() {
  RegisterLevelsKinds();
  RegisterEconomyKinds();
  GameManager::Register();
  GameSettingsWrapper::Register();
  MoneyReward::Register();
  EndLevelUI::Register();
  EarnedMoneyUI::Register();
  SoundManager::Register();
}
