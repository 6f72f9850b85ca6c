#include "game/flow/MoneyReward.h"

#include "engine/data/Registry.h"

void MoneyReward::Register() { engine::Kind<MoneyReward>("MoneyReward"); }
