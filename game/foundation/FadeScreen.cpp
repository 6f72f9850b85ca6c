#include "game/foundation/FadeScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"

void FadeScreen::OnCreate() {
  _image = object().GetComponent<engine::Image>();
  if (!_image) engine::Log::Error("FadeScreen on '" + object().name() + "': no image to fade");
}

void FadeScreen::OnFrame() {
  if (!_show) return;
  _timer += engine::Time::deltaTime();
  if (_timer >= duration) {
    _show = false;
    if (ScriptableEvent* e = onEndEvent.get()) e->Invoke();
  }
  // Taken with the final time in the last frame, so it may pass 1 (or fall below 0). A duration
  // of 0 or less goes straight to the end value instead of dividing by it.
  float t = duration > 0 ? _timer / duration : 1.0f;
  if (engine::Image* image = _image.get()) image->color.a = _inverse ? 1 - t : t;
}

void FadeScreen::Register() {
  engine::Kind<FadeScreen>("FadeScreen")
      .Field("onEndEvent", &FadeScreen::onEndEvent)
      .Field("duration", &FadeScreen::duration)
      .Operation("Show", &FadeScreen::Show)
      .Operation("ShowInversed", &FadeScreen::ShowInversed);
}
