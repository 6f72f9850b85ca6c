/*
 * Adds up frame times while the primary pointer is down and invokes OnHold when the sum reaches
 * `time`; a frame without the pointer rearms it.
 */
#include "game/foundation/HoldHandler.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/input/Input.h"

void HoldHandler::OnFrame() {
  if (!engine::Input::GetPointer()) {
    _block = false;
    _timer = 0;
    return;
  }
  _timer += engine::Time::deltaTime();
  // With `time` 0.5 and frames of 0.2 s, this fires in the third frame, at 0.6.
  if (!_block && _timer >= time) {
    _block = true;
    OnHold.Invoke();
  }
}

void HoldHandler::Register() {
  engine::Kind<HoldHandler>("HoldHandler").Field("time", &HoldHandler::time).Field("OnHold", &HoldHandler::OnHold);
}
