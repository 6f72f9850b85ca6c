/*
 * Drives one static flag shared by all instances, so creating another one clears an earlier K
 * press.
 */
#include "game/vehicle/physics/RewardDirt.h"

#include "engine/data/Registry.h"
#include "engine/input/Input.h"

void RewardDirt::OnCreate() { Used = false; }

void RewardDirt::OnFrame() {
  if (engine::Input::GetKeyDown(engine::KeyOf('K'))) Used = true;
}

void RewardDirt::Register() { engine::Kind<RewardDirt>("RewardDirt"); }
