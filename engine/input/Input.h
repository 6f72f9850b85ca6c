#pragma once
// One primary pointer (mouse or first touch), keys, and per-object pointer events.
//
// The window back end (or a test's pointer script) feeds the raw state with `SetPointer` and
// `SetKey` before a frame; the "Input" step at the start of the update phase turns it into
// pressed/released edges and dispatches per-object events: a press in the frame the pointer
// goes down, a drag step in every later frame while it is held (moved or not), a release to the
// pressed object wherever the pointer is in the frame it goes up, and over every frame with the
// exit of the previous object before the next one's enter and over.
#include <functional>
#include <vector>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

/// Keys by code: lowercase letters and digits are their ASCII codes.
enum class Key : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Left = 256,
  Right,
  Up,
  Down,
};
inline constexpr Key KeyOf(char c) { return static_cast<Key>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

/// Per-object pointer callbacks; a component implements the ones it needs. Only enabled
/// components on active objects are called.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown() {}
  /// Every frame after the press frame while the pointer stays held.
  virtual void OnPointerDrag() {}
  /// In the frame the pointer goes up, to the object that was pressed.
  virtual void OnPointerUp() {}
  virtual void OnPointerEnter() {}
  /// Every frame the pointer is over the object.
  virtual void OnPointerOver() {}
  virtual void OnPointerExit() {}
};

/// Calls `f` on every enabled pointer handler of `o` (what: names the call in a failure log).
/// Handlers are collected first, so a handler that destroys or adds components does not
/// disturb the walk.
template <class F>
void DispatchToPointerHandlers(Object* o, const char* what, F f) {
  if (!o || !o->activeInHierarchy()) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : o->components())
    if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
  for (const auto& r : targets) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* h = dynamic_cast<PointerHandler*>(c);
    Guard(what, [&] { f(*h); });
  }
}

class Input {
 public:
  // --- State the game reads ---
  static bool GetPointerDown() { return down_; }
  static bool GetPointer() { return held_; }
  static bool GetPointerUp() { return up_; }
  /// Pixels, origin at the bottom left, y up.
  static Vec2 pointerPosition() { return position_; }
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  /// The object the pointer is over this frame (none over UI or empty space).
  static Object* hovered();

  // --- Feeding (window back end, tests) ---
  /// The primary pointer's raw state for the coming frame.
  static void SetPointer(bool held, Vec2 positionBottomLeft);
  static void SetPointerPosition(Vec2 positionBottomLeft);
  static void SetKey(Key key, bool held);

  // --- Hooks other modules fill ---
  /// The object whose collider the ray from the main camera through `screen` hits first.
  using Picker = std::function<Object*(Vec2 screen)>;
  static void SetPicker(Picker picker);
  /// True when an interactable UI element lies under `screen`; such a pointer does not reach
  /// scene objects.
  using UiHitTest = std::function<bool(Vec2 screen)>;
  static void SetUiHitTest(UiHitTest test);

  /// The "Input" step: edges, then per-object dispatch.
  static void Step();
  /// Adds the "Input" step at the head of the update phase.
  static EngineModule Module();
  static void Reset();

 private:
  static inline bool held_ = false, down_ = false, up_ = false, rawHeld_ = false;
  static inline Vec2 position_{0}, rawPosition_{0};
};

}  // namespace engine
