#pragma once
// Feeds Input from the window's events: the mouse's left button, or the first finger of a touch
// screen (later fingers are ignored until it lifts, so a second touch never starts a drag), as
// the primary pointer, and the keyboard. Positions are drawable pixels from the bottom-left:
// the pixel row at the bottom is y 0, as the window system's top row is its y 0.
//
// A press and its release in the same frame (a quick tap) are held over: the pointer reads
// held for that frame and is released in the next, so the press is never lost.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"

namespace engine {

class WindowInput {
 public:
  /// One frame of raw window events; `pointsToPixels` scales window points to drawable pixels
  /// (high-DPI), `screen` is the drawable size in pixels.
  static void Process(const std::vector<RawWindowEvent>& events, Vec2 pointsToPixels, Vec2 screen);
  /// The "Window input" step: this frame's events from the renderer's window.
  static void Step();
  /// Adds "Window input" before "Input" in the update phase (after the window's own step).
  static EngineModule Module();
  static void Reset();
};

}  // namespace engine
