/*
 * Turns raw SDL events into one pointer and a set of key changes for Input. Step works out the
 * drawable size and the scale from window points to pixels, then hands the frame's events to
 * Process. Process folds them in order into a state kept between frames and reports the pointer
 * once at the end, while keys go to Input as they are met. Module puts Step into the update phase
 * and clears the state at start and stop.
 */
#include "engine/scene/WindowInput.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// Outlives a single Process call, because a press, its drag and its release usually arrive in
// different frames.
struct State {
  bool held = false;
  Vec2 position{0};
  // The finger that is the pointer (touch screens), if one is down.
  bool fingerDown = false;
  // Compared only while fingerDown is true, so the id left behind by a lifted finger matches
  // nothing.
  SDL_FingerID finger = 0;
  bool releaseNextFrame = false;
};

State& S() {
  static State s;
  return s;
}

// SDL's codes for letters and digits are their ASCII characters, and the cast relies on Key using
// the same values. Another key needs its own case here, or Process drops it as None.
Key KeyFromSdl(SDL_Keycode k) {
  if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9')) return static_cast<Key>(k);
  switch (k) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::None;
  }
}

}  // namespace

void WindowInput::Process(const std::vector<RawWindowEvent>& events, Vec2 scale, Vec2 screen) {
  State& s = S();
  // Ends a held-over tap before this frame's events are read; done later, it would wipe out a new
  // press from the loop below.
  if (s.releaseNextFrame) {
    s.held = false;
    s.releaseNextFrame = false;
  }
  // Local to the call, so it tells a tap within one batch from the release of an older press.
  bool pressedNow = false;
  // Window y grows downwards, so it is flipped after scaling: with a scale of 2 and a screen 200
  // pixels high, y 0 gives 199 and y 99 gives 1.
  auto fromWindow = [&](float x, float y) { return Vec2(x * scale.x, screen.y - 1 - y * scale.y); };
  // SDL gives finger positions as fractions of the window, so the scale is not needed: on a screen
  // 200 pixels high, y 0.5 gives 99.
  auto fromTouch = [&](float x, float y) { return Vec2(x * screen.x, (1 - y) * screen.y - 1); };
  auto press = [&] {
    s.held = true;
    pressedNow = true;
  };
  auto release = [&] {
    if (pressedNow) s.releaseNextFrame = true;
    else s.held = false;
  };
  // The copy below reads a whole SDL_Event from each buffer, so a smaller buffer has to fail the
  // build.
  static_assert(sizeof(SDL_Event) <= sizeof(RawWindowEvent::bytes));
  for (const RawWindowEvent& raw : events) {
    SDL_Event e;
    std::memcpy(&e, raw.bytes, sizeof(e));
    switch (e.type) {
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events too
        s.position = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        s.position = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN) press();
        else release();
        break;
      case SDL_FINGERDOWN:
        if (s.fingerDown) break;  // only the first finger is the pointer
        s.fingerDown = true;
        s.finger = e.tfinger.fingerId;
        s.position = fromTouch(e.tfinger.x, e.tfinger.y);
        press();
        break;
      case SDL_FINGERMOTION:
        if (s.fingerDown && e.tfinger.fingerId == s.finger) s.position = fromTouch(e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERUP:
        if (!s.fingerDown || e.tfinger.fingerId != s.finger) break;
        // A second finger still on the screen does not take over as the pointer; that needs a new
        // finger-down event.
        s.fingerDown = false;
        s.position = fromTouch(e.tfinger.x, e.tfinger.y);
        release();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // SDL repeats key-down events while a key is held; only the first is a change.
        if (e.key.repeat) break;
        if (Key k = KeyFromSdl(e.key.keysym.sym); k != Key::None) Input::SetKey(k, e.type == SDL_KEYDOWN);
        break;
      case SDL_WINDOWEVENT:
        // A pointer that leaves with the window's focus would otherwise stay held for ever.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !s.fingerDown) s.held = false;
        break;
      default: break;
    }
  }
  // Runs for an empty batch too, repeating the last position and held state.
  Input::SetPointer(s.held, s.position);
}

void WindowInput::Step() {
  if (Graphics::isHeadless()) return;  // tests and the headless game script the pointer themselves
  Vec2 screen(static_cast<float>(Graphics::screenWidth()), static_cast<float>(Graphics::screenHeight()));
  Vec2 scale(1);
  if (SDL_Window* w = SDL_GL_GetCurrentWindow()) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    // A drawable 2160 pixels wide in a window 1080 points wide gives 2. A window size of zero
    // keeps the scale at 1 instead of dividing by it.
    if (ww > 0 && wh > 0) scale = screen / Vec2(static_cast<float>(ww), static_cast<float>(wh));
  }
  Process(Graphics::events(), scale, screen);
}

EngineModule WindowInput::Module() {
  EngineModule m;
  m.name = "Window input";
  m.addSteps = [](FrameLoopDescription& loop) {
    FrameStep step{"Window input", &WindowInput::Step};
    if (!loop.InsertBefore(FrameLoop::kUpdate, "Input", step)) loop.Insert(FrameLoop::kUpdate, step, 0);
  };
  // A pointer held when one run ended must not read as held in the next.
  m.start = [] { Reset(); };
  m.stop = [] { Reset(); };
  return m;
}

void WindowInput::Reset() { S() = State{}; }

}  // namespace engine
