/*
 * Switches a reward button's image between two looks, depending on whether a ticket is left.
 * `OnCreate` finds the image and warns about missing pieces; `Check` applies the look at switch-on
 * and at each count change while on.
 */
#include "game/flow/economy/TicketRewardIcon.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/flow/economy/TicketInApp.h"

void TicketRewardIcon::OnCreate() {
  _image = object().GetComponent<engine::Image>();
  if (!_image)
    engine::Log::Warning("TicketRewardIcon on '" + object().name() + "': no Image on its object; shows nothing");
  if (!rewardIcons)
    engine::Log::Warning("TicketRewardIcon on '" + object().name() +
                         "': no rewardIcons record; the icon keeps its look");
}

void TicketRewardIcon::OnEnable() {
  TicketInApp::OnTicketCountChanged.Add(this, &TicketRewardIcon::Check);
  Check();
}

void TicketRewardIcon::OnDisable() { TicketInApp::OnTicketCountChanged.Remove(this, &TicketRewardIcon::Check); }

void TicketRewardIcon::Check() {
  engine::Image* image = _image.get();
  const RewardIcons* icons = rewardIcons.get();
  // With either one missing the image keeps the look it has.
  if (!image || !icons) return;
  const bool ticket = TicketInApp::TicketsCount > 0;
  // Sprite and colour change together, so one look's colour never stays on the other's sprite.
  image->SetSprite(ticket ? icons->TicketSprite : icons->RewardSprite);
  image->color = ticket ? icons->TicketColor : icons->RewardColor;
}

void TicketRewardIcon::Register() {
  engine::Kind<TicketRewardIcon>("TicketRewardIcon").Field("rewardIcons", &TicketRewardIcon::rewardIcons);
}
