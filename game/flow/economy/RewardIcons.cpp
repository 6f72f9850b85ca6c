/*
 * Registers the record's two sprite and colour pairs under their data names; a colour stays {1, 1,
 * 1, 1} unless data sets it.
 */
#include "game/flow/economy/RewardIcons.h"

#include "engine/data/Registry.h"
#include "engine/render/RenderKinds.h"

void RewardIcons::Register() {
  engine::Kind<RewardIcons>("RewardIcons")
      .Field("RewardSprite", &RewardIcons::RewardSprite)
      .Field("RewardColor", &RewardIcons::RewardColor)
      .Field("TicketSprite", &RewardIcons::TicketSprite)
      .Field("TicketColor", &RewardIcons::TicketColor);
}
