// Set-up of the part classes whose run behaviour comes with the thrust parts.
#include "game/vehicle/parts/TurboPart.h"

void TurboPart::Fire(float amount, bool) {
  if (amount == _rpm) return;
  _rpm = amount;
  _onRpmChange.Raise(_rpm);
}
