#pragma once
#include "game/vehicle/parts/TurboPart.h"

class RocketPart : public TurboPart {
 public:
  static void Register();
};
