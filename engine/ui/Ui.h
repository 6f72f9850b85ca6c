#pragma once
// The UI system: the live canvases, layout, the pointer over UI elements, and drawing.
//
// One frame: the "UI" step (update phase, right after "Input") lays the canvases out and
// dispatches the pointer to UI elements: presses, slider drags, button clicks, and the
// per-object PointerHandler callbacks of UI objects. The "UI draw" step (render phase, before
// "Render") lays out again, for what the frame's updates moved, and draws every canvas into a
// Dear ImGui draw list that the renderer draws over the cameras. Drawing follows the tree:
// parents before children, siblings in order, so later siblings are on top.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

struct ImDrawList;

namespace engine {

class Canvas;
class Object;

class Ui {
 public:
  /// The topmost element under the screen point that takes the pointer (an interactable
  /// button or slider, a graphic marked as raycast target, or a UI object with a pointer
  /// handler); none when the point is over no such element.
  /// Rectangles are as this frame's layout left them (it lays out first when the frame has
  /// not been laid out yet).
  static Object* PointerTarget(Vec2 screen);
  /// What Input asks: a pointer here belongs to the UI, not to scene objects.
  static bool IsOverInteractable(Vec2 screen);

  /// Lays every canvas out (done by the steps; tests call it after changing things by hand).
  static void Layout();
  /// The "UI" step.
  static void Step();
  /// The "UI draw" step: layout, then each canvas into its draw list, queued with the renderer.
  static void Draw();
  /// The draw list `canvas` filled in the last draw (none before it has drawn).
  static const ImDrawList* DrawListOf(const Canvas& canvas);
  /// Enabled top-level canvases in drawing order.
  static std::vector<Canvas*> canvases();

  /// Registers the UI kinds with the data registry (the module's start does it too).
  static void RegisterKinds();
  /// The "UI" step after "Input", the "UI draw" step before "Render", the UI hit test for
  /// Input, and the kinds.
  static EngineModule Module();
  static void Reset();
};

}  // namespace engine
