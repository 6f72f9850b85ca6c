/*
 * Turns raw pointer and key state into one steady snapshot per frame. The setters touch only raw
 * values; `Step` compares them with the last frame's, publishes held state and edges, then picks
 * the object under the pointer and dispatches hover events before press, drag or release. The
 * getters therefore keep one answer until the next `Step` or `Reset`.
 */
#include "engine/input/Input.h"

#include <array>
#include <vector>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

constexpr size_t kKeys = 512;

struct State {
  std::array<bool, kKeys> rawKeys{};
  std::array<bool, kKeys> keys{};
  std::array<bool, kKeys> keysDown{};
  Input::Picker picker;
  Input::UiHitTest uiHit;
  Ref<Object> pressed;
  Ref<Object> hovered;
  bool pressActive = false;
};

State& S() {
  static State s;
  return s;
}

// Codes outside the table, negatives included since the cast makes them huge, share slot 0.
// `SetKey` never writes that slot, so such keys read as not held.
size_t KeyIndex(Key k) {
  auto i = static_cast<size_t>(k);
  return i < kKeys ? i : 0;
}

Object* Pick(Vec2 screen) {
  State& s = S();
  if (s.uiHit) {
    bool overUi = false;
    Guard("UI hit test", [&] { overUi = s.uiHit(screen); });
    if (overUi) return nullptr;
  }
  Object* hit = nullptr;
  if (s.picker) Guard("pointer pick", [&] { hit = s.picker(screen); });
  return hit;
}

}  // namespace

bool Input::GetKeyDown(Key key) { return S().keysDown[KeyIndex(key)]; }
bool Input::GetKey(Key key) { return S().keys[KeyIndex(key)]; }
Object* Input::hovered() { return S().hovered.get(); }

void Input::SetPointer(bool held, Vec2 position) {
  rawHeld_ = held;
  rawPosition_ = position;
}
void Input::SetPointerPosition(Vec2 position) { rawPosition_ = position; }
void Input::SetKey(Key key, bool held) {
  if (size_t i = KeyIndex(key)) S().rawKeys[i] = held;
}

void Input::SetPicker(Picker picker) { S().picker = std::move(picker); }
void Input::SetUiHitTest(UiHitTest test) { S().uiHit = std::move(test); }

void Input::Step() {
  State& s = S();
  // Edges need last frame's `held_`, so both are taken before it is overwritten: raw true over
  // held false gives down for one frame, then neither edge until the raw state drops.
  down_ = rawHeld_ && !held_;
  up_ = !rawHeld_ && held_;
  held_ = rawHeld_;
  position_ = rawPosition_;
  for (size_t i = 0; i < kKeys; ++i) {
    s.keysDown[i] = s.rawKeys[i] && !s.keys[i];
    s.keys[i] = s.rawKeys[i];
  }

  // Hover: the exit of the old object comes before the new one's enter and over.
  Object* over = Pick(position_);
  Object* before = s.hovered.get();
  if (over != before) {
    if (before) DispatchToPointerHandlers(before, "pointer exit", [](PointerHandler& h) { h.OnPointerExit(); });
    // Stored before the enter call, so a handler asking for `hovered()` already gets the new
    // object.
    s.hovered = Ref<Object>(over);
    if (over) DispatchToPointerHandlers(over, "pointer enter", [](PointerHandler& h) { h.OnPointerEnter(); });
  }
  if (Object* o = s.hovered.get()) DispatchToPointerHandlers(o, "pointer over", [](PointerHandler& h) { h.OnPointerOver(); });

  if (down_) {
    // A press over empty space or UI stores no object, so dragging onto one later sends it no drag
    // or release.
    s.pressed = Ref<Object>(s.hovered.get());
    s.pressActive = true;
    if (Object* o = s.pressed.get()) DispatchToPointerHandlers(o, "pointer down", [](PointerHandler& h) { h.OnPointerDown(); });
  } else if (held_ && s.pressActive) {
    if (Object* o = s.pressed.get()) DispatchToPointerHandlers(o, "pointer drag", [](PointerHandler& h) { h.OnPointerDrag(); });
  } else if (up_ && s.pressActive) {
    s.pressActive = false;
    if (Object* o = s.pressed.get()) DispatchToPointerHandlers(o, "pointer up", [](PointerHandler& h) { h.OnPointerUp(); });
    s.pressed.Reset();
  }
}

EngineModule Input::Module() {
  EngineModule m;
  m.name = "input";
  m.addSteps = [](FrameLoopDescription& loop) { loop.Insert(FrameLoop::kUpdate, {"Input", &Input::Step}, 0); };
  m.start = [] { Reset(); };
  m.stop = [] { Reset(); };
  return m;
}

void Input::Reset() {
  State& s = S();
  // Moved out first, because assigning a fresh `State` below would drop both hooks.
  Picker picker = std::move(s.picker);
  UiHitTest ui = std::move(s.uiHit);
  s = State{};
  // Hooks belong to the modules that set them, not to the run.
  s.picker = std::move(picker);
  s.uiHit = std::move(ui);
  held_ = down_ = up_ = rawHeld_ = false;
  position_ = rawPosition_ = Vec2(0);
}

}  // namespace engine
