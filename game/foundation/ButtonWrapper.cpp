#include "game/foundation/ButtonWrapper.h"

#include "engine/core/Routine.h"
#include "engine/data/Registry.h"
#include "game/flow/GameManager.h"
#include "game/foundation/TimerExtension.h"

engine::Routine ButtonWrapper::OpenAfterWait() {
  co_await engine::WaitFrames{kFirstLevelWaitFrames};
  _blocked = false;  // the routine is dropped unresumed if the button is destroyed first
}

void ButtonWrapper::UI_Do() {
  if (_blocked) return;
  _blocked = true;
  // Owned by this component: a button destroyed in between is not written to.
  TimerExtension::NextFrame(TimerExtension::Action(this, [this] {
    TimerExtension::NextFrame(TimerExtension::Action(this, [this] { _blocked = false; }));
  }));
  use.Invoke();
}

void ButtonWrapper::OnEnable() {
  if (GameManager::CurrentLevelID != 0) {
    _blocked = false;
    return;
  }
  // Not stopped by switching off; only the button's destruction drops it.
  engine::StartRoutine(this, OpenAfterWait());
}

void ButtonWrapper::Register() {
  engine::Kind<ButtonWrapper>("ButtonWrapper").Field("use", &ButtonWrapper::use).Operation("UI_Do", &ButtonWrapper::UI_Do);
}
