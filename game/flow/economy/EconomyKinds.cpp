#include "game/flow/economy/EconomyKinds.h"

#include "engine/render/RenderKinds.h"
#include "engine/ui/Ui.h"
#include "game/flow/economy/AddEnergyTextUI.h"
#include "game/flow/economy/CollectingEffect.h"
#include "game/flow/economy/DailyController.h"
#include "game/flow/economy/DayReward.h"
#include "game/flow/economy/EnergyBarUI.h"
#include "game/flow/economy/EnergyReward.h"
#include "game/flow/economy/EnergySettingsWrapper.h"
#include "game/flow/economy/EnergyTextUI.h"
#include "game/flow/economy/EnergyTimeTextUI.h"
#include "game/flow/economy/Gift.h"
#include "game/flow/economy/GiftMoneyText.h"
#include "game/flow/economy/GiftPlacer.h"
#include "game/flow/economy/GiftSettingsWrapper.h"
#include "game/flow/economy/GiftUI.h"
#include "game/flow/economy/MoneyAdder.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/flow/economy/OutOfEnergy.h"
#include "game/flow/economy/RewardIcons.h"
#include "game/flow/economy/SkinChecker.h"
#include "game/flow/economy/SkinEquipEvent.h"
#include "game/flow/economy/SkinReward.h"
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
  MoneyUI::Register();
  CollectingEffect::Register();
  EnergyBarUI::Register();
  EnergyTextUI::Register();
  EnergyTimeTextUI::Register();
  AddEnergyTextUI::Register();
  EnergyReward::Register();
  // The seven-day pass and its reward steps; the skin steps and views (the looks themselves
  // come with the vehicle's kinds).
  DailyController::Register();
  DayReward::Register();
  MoneyAdder::Register();
  SkinReward::Register();
  SkinChecker::Register();
  SkinEquipEvent::Register();
  // Gifts on the map.
  GiftSettingsWrapper::Register();
  Gift::Register();
  GiftUI::Register();
  GiftMoneyText::Register();
  GiftPlacer::Register();
}
