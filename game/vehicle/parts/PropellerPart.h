#pragma once
#include "game/vehicle/parts/TurboPart.h"

class PropellerPart : public TurboPart {
 public:
  static void Register();
};
