/*
 * Pays for a reward with a ticket at once, or parks the caller's completion in the static slot
 * `OnSuccses` until an advertisement grants its reward. Live controllers listen to the facade's
 * `OnRewardEnd` and run the slot through `Completed`.
 */
#include "game/services/RewardController.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "game/flow/economy/TicketInApp.h"
#include "game/services/QorKestrovaHelper.h"
#include "game/services/publisher/Kestrova.h"

void RewardController::ShowReward(const std::string& placement, engine::Delegate<bool> completed) {
  if (TicketInApp::TicketsCount >= 1) {
    Kestrova::NotifyCustomEvent("use_ticket", {{"placement", placement}});
    TicketInApp::ConsumeTicket();
    completed(true);
    return;
  }
  QorKestrovaHelper* helper = QorKestrovaHelper::Instance.get();
  if (!helper) {
    engine::Log::Error("RewardController: no QorKestrovaHelper in the game; the reward '" + placement +
                       "' cannot be offered");
    return;
  }
  // The slot is filled before the advertisement is asked for, so a reward raised during that very
  // call already finds its completion.
  OnSuccses = engine::Delegate<>([completed = std::move(completed), placement] {
    if (!completed.alive()) {
      engine::Log::Info("RewardController: the caller of the reward '" + placement +
                        "' is gone; its completion is skipped");
      return;
    }
    completed(false);
  });
  helper->ShowReward(placement);
}

void RewardController::Completed() {
  engine::Delegate<> pending = std::exchange(OnSuccses, engine::Delegate<>());
  if (pending) pending();
}

void RewardController::OnCreate() {
  // With two live controllers one reward calls `Completed` twice; the first call empties the slot,
  // so the completion still runs once.
  QorKestrovaHelper::OnRewardEnd.Add(this, this, [] { Completed(); });
}

void RewardController::OnTeardown() { QorKestrovaHelper::OnRewardEnd.Remove(this, this); }

void RewardController::ResetStatics() { OnSuccses = engine::Delegate<>(); }

void RewardController::Register() { engine::Kind<RewardController>("RewardController"); }
