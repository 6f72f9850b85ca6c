/*
 * Gathers the registration of the flow components in one call: first the level-object,
 * construction and publisher groups, then the static Register of each flow component, which, as in
 * GameManager, hands the engine registry a name with its fields and callable operations. The list
 * holds only calls, so a changed field or operation is edited in the component's own Register, and
 * only a new component type needs a line here.
 */
#include "game/flow/FlowKinds.h"

#include "game/flow/AddMoneyButton.h"
#include "game/flow/DeleteSaver.h"
#include "game/flow/EarnedMoneyUI.h"
#include "game/flow/EndLevelUI.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSettingsWrapper.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/MoneyReward.h"
#include "game/flow/NextLevelBut.h"
#include "game/flow/SoundManager.h"
#include "game/flow/ui/ArrowController.h"
#include "game/flow/ui/BackOnEscape.h"
#include "game/flow/ui/BlockInteractable.h"
#include "game/flow/ui/HomeButton.h"
#include "game/flow/ui/LevelTextUI.h"
#include "game/flow/ui/LoseCounter.h"
#include "game/flow/ui/ProgressLevel.h"
#include "game/flow/ui/SettingsUI.h"
#include "game/flow/ui/StartButton.h"
#include "game/flow/ui/TutorPoint.h"
#include "game/flow/ui/TutorialHand.h"
#include "game/flow/ui/UnlockAfterLevel.h"
#include "game/levels/objects/LevelObjectsKinds.h"
#include "game/services/publisher/PublisherKinds.h"
#include "game/vehicle/construction/ConstructionKinds.h"

void RegisterFlowKinds() {
  // These three groups come from the levels, vehicle and services folders; the calls after them
  // register one flow type each.
  RegisterLevelObjectsKinds();
  RegisterConstructionKinds();
  RegisterPublisherKinds();
  GameManager::Register();
  GameSettingsWrapper::Register();
  MoneyReward::Register();
  EndLevelUI::Register();
  EarnedMoneyUI::Register();
  SoundManager::Register();
  LoadingScreen::Register();
  DeleteSaver::Register();
  NextLevelBut::Register();
  AddMoneyButton::Register();
  BlockInteractable::Register();
  BackOnEscape::Register();
  UnlockAfterLevel::Register();
  StartButton::Register();
  HomeButton::Register();
  LevelTextUI::Register();
  LoseCounter::Register();
  ProgressLevel::Register();
  TutorialHand::Register();
  ArrowController::Register();
  TutorPoint::Register();
  SettingsUI::Register();
}
