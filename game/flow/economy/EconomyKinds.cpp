#include "game/flow/economy/EconomyKinds.h"

#include "engine/render/RenderKinds.h"
#include "engine/ui/Ui.h"
#include "game/flow/economy/EnergySettingsWrapper.h"
#include "game/flow/economy/OutOfEnergy.h"
#include "game/flow/economy/RewardIcons.h"
#include "game/flow/economy/TicketAdder.h"
#include "game/flow/economy/TicketCountText.h"
#include "game/flow/economy/TicketHider.h"
#include "game/flow/economy/TicketRewardIcon.h"

void RegisterEconomyKinds() {
  // The icons record names its pictures by path; the texture loader comes with the render kinds.
  engine::RegisterRenderKinds();
  engine::Ui::RegisterKinds();
  RewardIcons::Register();
  TicketCountText::Register();
  TicketHider::Register();
  TicketRewardIcon::Register();
  TicketAdder::Register();
  EnergySettingsWrapper::Register();
  OutOfEnergy::Register();
}
