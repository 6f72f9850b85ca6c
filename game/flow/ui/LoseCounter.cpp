/*
 * Runs the idle countdown in the late frame once the game has started. Movement resets the timer
 * and hides the window; otherwise the timer grows, the window appears near the end, and the
 * restart event is raised when the time is up.
 */
#include "game/flow/ui/LoseCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/parts/PlayerPart.h"

namespace {

float DriverSpeedSquared() {
  PlayerPart* driver = PlayerPart::Instance.get();
  engine::Rigidbody* body = driver ? driver->MainBody() : nullptr;
  if (!body) return 0;
  engine::Vec3 v = body->velocity();
  return glm::dot(v, v);
}

}  // namespace

// 2.5 seconds left shows 2, and 0.3 rounds to 0 but shows 1.
int LoseCounter::SecondsShown(float left) { return std::max(1, engine::math::RoundToInt(left)); }

void LoseCounter::OnLateFrame() {
  if (!GameManager::GameStarted) return;
  // Both sides are squared, so the default 0.1 means a speed of about 0.32.
  if (DriverSpeedSquared() > moveThreshold) {
    _timer = 0;
    if (engine::Object* w = window.get()) w->SetActive(false);
  }
  _timer += engine::Time::deltaTime();
  float left = static_cast<float>(timeToKill) - _timer;
  // With the defaults, 5 and 3, the window stays hidden until the timer reaches 2.
  if (left > static_cast<float>(showTime)) return;
  if (engine::Object* w = window.get()) w->SetActive(true);
  if (engine::Text* t = textSeconds.get()) t->SetText(std::to_string(SecondsShown(left)));
  if (_timer > static_cast<float>(timeToKill)) {
    if (ScriptableEvent* e = restartEvent.get()) e->Invoke();
    // Switching itself off keeps the event from being raised again on the next frame.
    SetEnabled(false);
  }
}

void LoseCounter::Register() {
  engine::Kind<LoseCounter>("LoseCounter")
      .Field("window", &LoseCounter::window)
      .Field("textSeconds", &LoseCounter::textSeconds)
      .Field("timeToKill", &LoseCounter::timeToKill)
      .Field("moveThreshold", &LoseCounter::moveThreshold)
      .Field("showTime", &LoseCounter::showTime)
      .Field("restartEvent", &LoseCounter::restartEvent);
}
