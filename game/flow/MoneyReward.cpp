/*
 * Turns a level's stored failure count into the offers shown on the build screen, and pays them
 * out. Each loss event stores a higher count, but the panels are chosen only in OnStart, so a loss
 * shows its effect after the scene reload that GameManager runs next. Each button passes a
 * completion method to RewardController, and that method hides the panel and grants the reward.
 */
#include "game/flow/MoneyReward.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "game/effects/OutlineSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/services/RewardController.h"
#include "game/vehicle/construction/BuyPart.h"

using engine::Preferences;

void MoneyReward::OnCreate() { GameManager::OnLevelLose.Add(this, &MoneyReward::Lose); }

// GameManager's own teardown leaves OnLevelLose uncleared, so this component has to take its
// listener off itself.
void MoneyReward::OnTeardown() { GameManager::OnLevelLose.Remove(this, &MoneyReward::Lose); }

void MoneyReward::OnStart() {
  const int id = GameManager::CurrentLevelID;
  _loseCount = Preferences::GetInt(engine::Format(kLoseKeyFormat, id), 0);
  const int n = _loseCount;
  // -1 matches no level index, so an unstored key neither hides the ball offer nor sets UseChit.
  const int rock = Preferences::GetInt(kRockRewardKey, -1);
  // With thresholds 2, 3 and 5, failures 2 to 4 show money, exactly 3 adds free parts, and from 5
  // only the ball offer can show.
  SwitchOn(moneyReward, showAfter <= n && n < showAfterBall);
  SwitchOn(partReward, n == showAfterParts);
  SwitchOn(ballReward, n >= showAfterBall && rock != id);
  _moneyReward = kMoneyFactor * BuyPart::MaxCost;
  if (moneyText) moneyText->text = engine::Format(textFormat, _moneyReward);
  UseChit = rock == id;
  if (UseChit) OutlineSystem::Disable = false;
}

void MoneyReward::Lose() {
  ++_loseCount;
  Preferences::SetInt(engine::Format(kLoseKeyFormat, GameManager::CurrentLevelID), _loseCount);
}

void MoneyReward::UI_ShowReward() {
  RewardController::ShowReward("MoneyReward", engine::Delegate<bool>(this, &MoneyReward::MoneyCompleted));
}

void MoneyReward::UI_ShowRewardPart() {
  RewardController::ShowReward("FreePartsReward", engine::Delegate<bool>(this, &MoneyReward::PartCompleted));
}

void MoneyReward::UI_ShowRewardBall() {
  RewardController::ShowReward("BallReward", engine::Delegate<bool>(this, &MoneyReward::BallCompleted));
}

void MoneyReward::MoneyCompleted(bool) {
  SwitchOn(moneyReward, false);
  MoneyUI::AddMoney(_moneyReward);
}

void MoneyReward::PartCompleted(bool) {
  SwitchOn(partReward, false);
  // Overwrites the stored count, so purchases left from an earlier offer are not added to the 3.
  Preferences::SetInt(kFreePartsKey, kFreeParts);
  BuyPart::UpdateStateAll();
}

void MoneyReward::BallCompleted(bool) {
  UseChit = true;
  OutlineSystem::Disable = false;
  SwitchOn(ballReward, false);
  // The stored level index lets OnStart set UseChit again after a reload of the same level;
  // accepting on another level replaces it.
  Preferences::SetInt(kRockRewardKey, GameManager::CurrentLevelID);
}

void MoneyReward::Register() {
  engine::Kind<MoneyReward>("MoneyReward")
      .Field("showAfter", &MoneyReward::showAfter)
      .Field("showAfterParts", &MoneyReward::showAfterParts)
      .Field("showAfterBall", &MoneyReward::showAfterBall)
      .Field("moneyReward", &MoneyReward::moneyReward)
      .Field("partReward", &MoneyReward::partReward)
      .Field("ballReward", &MoneyReward::ballReward)
      .Field("moneyText", &MoneyReward::moneyText)
      .Field("textFormat", &MoneyReward::textFormat)
      .Operation("UI_ShowReward", &MoneyReward::UI_ShowReward)
      .Operation("UI_ShowRewardPart", &MoneyReward::UI_ShowRewardPart)
      .Operation("UI_ShowRewardBall", &MoneyReward::UI_ShowRewardBall);
}
