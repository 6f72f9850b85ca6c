/*
 * Polls tickets and advertisement readiness every frame and writes the answer to the button found
 * at creation.
 */
#include "game/services/ButtonRewardChecker.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/flow/economy/TicketInApp.h"
#include "game/services/publisher/Kestrova.h"

void ButtonRewardChecker::OnCreate() {
  _button = object().GetComponent<engine::Button>();
  if (!_button) engine::Log::Warning("ButtonRewardChecker on '" + object().name() + "': no Button on its object");
}

void ButtonRewardChecker::OnFrame() {
  // This overwrites the button's state each frame, so a value set elsewhere lasts only until the
  // next `OnFrame`.
  if (engine::Button* button = _button.get())
    button->SetInteractable(TicketInApp::TicketsCount > 0 || Kestrova::IsAdAvailable(AdType::RewardedVideo));
}

void ButtonRewardChecker::Register() { engine::Kind<ButtonRewardChecker>("ButtonRewardChecker"); }
