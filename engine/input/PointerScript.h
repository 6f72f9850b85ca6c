#pragma once
// A scripted primary pointer for headless runs: each call feeds Input's raw state and steps
// the runner, so tests read as what a player does.
//
//   PointerScript(runner).Press({50, 60}).Hold(3).MoveTo({200, 60}).Release();
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Math.h"

namespace engine {

class PointerScript {
 public:
  explicit PointerScript(HeadlessRunner& runner) : runner_(runner) {}

  /// Frames with the pointer up at `at` (hover).
  PointerScript& Hover(Vec2 at, int frames = 1);
  /// One frame: the pointer goes down at `at`.
  PointerScript& Press(Vec2 at);
  /// Frames held where it is.
  PointerScript& Hold(int frames);
  /// One frame held at `at`.
  PointerScript& MoveTo(Vec2 at);
  /// One frame: the pointer goes up where it is (or at `at`).
  PointerScript& Release();
  PointerScript& ReleaseAt(Vec2 at);
  /// Press, then release in the next frame.
  PointerScript& Tap(Vec2 at) { return Press(at).Release(); }

  Vec2 position() const { return position_; }

 private:
  PointerScript& Frame(bool held, Vec2 at);
  HeadlessRunner& runner_;
  Vec2 position_{0};
};

}  // namespace engine
