/*
 * Counts lines per time window and decides whether each may be written. No timer runs: a window is
 * closed, and its left-out lines reported, by the first request after it has ended.
 */
#include "game/foundation/ThrottledLog.h"

#include "engine/core/Time.h"

void ThrottledLog::SetLimit(int lines, float seconds) {
  _limit = lines > 0 ? lines : 0;
  _window = seconds > 0 ? seconds : 1.0f;
  _windowStart = engine::Time::unscaledTimeAsDouble();
  _written = 0;
  _suppressed = 0;
}

bool ThrottledLog::Admit() {
  if (_limit == 0) return true;
  const double now = engine::Time::unscaledTimeAsDouble();
  // The second test also opens a new window if the clock reads earlier than the window's start.
  if (now - _windowStart >= _window || now < _windowStart) {
    if (_suppressed > 0)
      engine::Log::Info(_name + ": " + std::to_string(_suppressed) + " lines left out in the last " +
                        engine::Format("{0}", _window) + " s");
    _windowStart = now;
    _written = 0;
    _suppressed = 0;
  }
  // With a limit of 3, five lines in one window give three written and two counted as suppressed.
  if (_written < _limit) {
    ++_written;
    return true;
  }
  ++_suppressed;
  return false;
}
