/*
 * Shows the gift window and turns a press into one payment. A plain collect goes straight to
 * UI_Close; the rewarded offer sets the bonus first and then takes the same path. After a delay,
 * Closed hides the window and raises OnClose, which the gift listens to for its removal.
 */
#include "game/flow/economy/GiftUI.h"

#include "engine/data/Registry.h"
#include "game/flow/economy/Gift.h"
#include "game/flow/economy/GiftSettingsWrapper.h"
#include "game/flow/ui/BlockInteractable.h"
#include "game/foundation/TimerExtension.h"
#include "game/services/RewardController.h"

void GiftUI::OnCreate() { Instance = this; }

void GiftUI::Show() {
  if (engine::Object* w = window.get()) w->SetActive(true);
  OnShow.Invoke();
}

void GiftUI::UI_Close() {
  if (_block) return;
  // Set before anything is paid and not cleared in Closed, so a second press or a late reward
  // cannot collect again.
  _block = true;
  BlockInteractable::AddBlock(*this);
  if (Gift* gift = Gift::Instance.get()) gift->Effect();
  TimerExtension::Delay(kCloseDelay, TimerExtension::Action(this, &GiftUI::Closed));
}

void GiftUI::Closed() {
  if (engine::Object* w = window.get()) w->SetActive(false);
  OnHide.Invoke();
  OnClose.Raise();
  BlockInteractable::RemoveBlock(*this);
}

void GiftUI::UI_Reward() {
  if (_block) return;
  _rewardX = GiftSettingsWrapper::Settings().RewardXCount;
  RewardController::ShowReward(kRewardPlacement, engine::Delegate<bool>(this, &GiftUI::Rewarded));
}

void GiftUI::Rewarded(bool) {
  if (_block) return;  // collected meanwhile: the plain amount was paid
  // Must be set before UI_Close, whose Effect call reads it. A multiplier of 3 on a gift of 50
  // leaves a bonus of 100.
  RewardedMoney = (_rewardX - 1) * Gift::MoneyAdded;
  UI_Close();
}

void GiftUI::ResetStatics() {
  Instance.Reset();
  RewardedMoney = 0;
  OnClose.Clear();
}

void GiftUI::Register() {
  engine::Kind<GiftUI>("GiftUI")
      .Field("window", &GiftUI::window)
      .Field("OnShow", &GiftUI::OnShow)
      .Field("OnHide", &GiftUI::OnHide)
      .Operation("Show", &GiftUI::Show)
      .Operation("UI_Close", &GiftUI::UI_Close)
      .Operation("UI_Reward", &GiftUI::UI_Reward);
}
