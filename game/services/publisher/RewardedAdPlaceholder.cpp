/*
 * Runs a countdown in place of a rewarded advertisement and reports the outcome once through a
 * callback. Open copies the template and calls Begin, OnFrame counts down, and the countdown's
 * end, Close or teardown delivers the result. A stored callback means the advertisement is still
 * running; an empty one turns every later attempt to end it into a no-op.
 */
#include "game/services/publisher/RewardedAdPlaceholder.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/Asset.h"
#include "engine/data/Registry.h"

RewardedAdPlaceholder* RewardedAdPlaceholder::Open(const std::string& templatePath, float seconds,
                                                   std::function<void(bool)> finished) {
  auto* tpl = engine::Resources::Load<engine::Template>(templatePath);
  // A missing template, an empty one and one without this component at its root all end in the
  // same null result, and finished is then not called.
  RewardedAdPlaceholder* found = tpl && tpl->root() ? tpl->root()->GetComponent<RewardedAdPlaceholder>() : nullptr;
  if (!found) {
    engine::Log::Error("RewardedAdPlaceholder: template '" + templatePath +
                       "' is missing or has no RewardedAdPlaceholder at its root; the advertisement cannot show");
    return nullptr;
  }
  engine::Object* copy = engine::Object::Instantiate(*tpl->root());
  engine::Object::DontDestroyOnLoad(copy);
  auto* placeholder = copy->GetComponent<RewardedAdPlaceholder>();
  placeholder->Begin(seconds, std::move(finished));
  return placeholder;
}

void RewardedAdPlaceholder::Begin(float seconds, std::function<void(bool)> finished) {
  // NaN, infinite, zero and negative lengths become 0, which makes the next frame end the
  // countdown as watched.
  _secondsLeft = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  _finished = std::move(finished);
  ShowCountdown();
}

void RewardedAdPlaceholder::OnFrame() {
  if (!_finished) return;
  // Unscaled time keeps the countdown running while the game's time scale is 0.
  _secondsLeft -= engine::Time::unscaledDeltaTime();
  if (_secondsLeft <= 0) {
    _secondsLeft = 0;
    End(true);
    return;
  }
  ShowCountdown();
}

void RewardedAdPlaceholder::Close() { End(false); }

void RewardedAdPlaceholder::OnTeardown() {
  // Gone before it ended (the process stops): the advertisement was closed early.
  if (!_finished) return;
  auto finished = std::move(_finished);
  _finished = nullptr;
  finished(false);
}

void RewardedAdPlaceholder::End(bool watched) {
  if (!_finished) return;
  // The callback is taken out and the member cleared before the call, so a Close from inside it,
  // or the teardown that follows Destroy, cannot report a second time.
  auto finished = std::move(_finished);
  _finished = nullptr;
  finished(watched);
  engine::Object::Destroy(&object());
}

void RewardedAdPlaceholder::ShowCountdown() {
  // Rounding up keeps the label at 1 until the time has run out: 4.2 seconds left shows 5, and 0.3
  // shows 1.
  if (engine::Text* text = countdownText.get())
    text->SetText(engine::Format(countdownFormat, static_cast<int>(std::ceil(_secondsLeft))));
}

void RewardedAdPlaceholder::Register() {
  engine::Kind<RewardedAdPlaceholder>("RewardedAdPlaceholder")
      .Field("countdownText", &RewardedAdPlaceholder::countdownText)
      .Field("countdownFormat", &RewardedAdPlaceholder::countdownFormat)
      .Operation("Close", &RewardedAdPlaceholder::Close);
}
