/*
 * Turns each scripted call into whole runner frames; all of them go through `Frame`, which
 * remembers the position for later calls that name none.
 */
#include "engine/input/PointerScript.h"

#include "engine/input/Input.h"

namespace engine {

PointerScript& PointerScript::Frame(bool held, Vec2 at) {
  position_ = at;
  // Fed before the step, so the frame about to run already reads this state.
  Input::SetPointer(held, at);
  runner_.Step();
  return *this;
}

PointerScript& PointerScript::Hover(Vec2 at, int frames) {
  for (int i = 0; i < frames; ++i) Frame(false, at);
  return *this;
}
PointerScript& PointerScript::Press(Vec2 at) { return Frame(true, at); }
PointerScript& PointerScript::Hold(int frames) {
  for (int i = 0; i < frames; ++i) Frame(true, position_);
  return *this;
}
PointerScript& PointerScript::MoveTo(Vec2 at) { return Frame(true, at); }
PointerScript& PointerScript::Release() { return Frame(false, position_); }
PointerScript& PointerScript::ReleaseAt(Vec2 at) { return Frame(false, at); }

}  // namespace engine
