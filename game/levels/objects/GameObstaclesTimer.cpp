/*
 * Drives a wait and release cycle from the frame time and calls the virtual hooks that derived
 * obstacles override. One counter tells the phases apart: below `delay` the timer waits, otherwise
 * it releases.
 */
#include "game/levels/objects/GameObstaclesTimer.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"

namespace Game::Obstacles {

float Timer::ReleaseFraction() const {
  // A release of no length has already ended; 0 / 0 would hand NaN to the joint or the position.
  return releaseTime > 0 ? _releaseTimer / releaseTime : 1.0f;
}

// Starting below zero lengthens the first wait only: offset 0.5 and delay 1 give 1.5 seconds.
void Timer::OnCreate() { _timer -= offset; }

void Timer::OnFrame() { Advance(engine::Time::deltaTime()); }

void Timer::Advance(float dt) {
  if (_timer < delay) {
    _timer += dt;
    if (_timer >= delay) {
      TimerEnd();
      _releaseTimer = 0;
    }
    return;
  }
  _releaseTimer += dt;
  if (_releaseTimer >= releaseTime) {
    // Capped so that the last fraction is exactly 1: a 0.5 s release in 0.2 s frames gives 0.4,
    // 0.8, 1.
    _releaseTimer = releaseTime;
    _timer = 0;
    ReleaseTimerEnd();
  }
  Evaluate(releaseCurve.Evaluate(ReleaseFraction()));
}

void Timer::Register() {
  engine::Kind<Timer>("Game.Obstacles.Timer")
      .Field("offset", &Timer::offset)
      .Field("delay", &Timer::delay)
      .Field("releaseTime", &Timer::releaseTime)
      .Field("releaseCurve", &Timer::releaseCurve);
}

}  // namespace Game::Obstacles
