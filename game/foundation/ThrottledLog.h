#pragma once
// A log channel for lines that can come every physics step (joint damage, say). Unlimited by
// default, so every line is written as it stands; a long run can cap it at a number of lines per
// window of unscaled time. Lines over the cap are not even formatted, and when the window ends
// one line tells how many were left out.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Log.h"

class ThrottledLog {
 public:
  explicit ThrottledLog(std::string name) : _name(std::move(name)) {}

  /// At most `lines` lines per `seconds` of unscaled time; `lines` 0 (the default) lifts the cap.
  void SetLimit(int lines, float seconds = 1.0f);
  int Limit() const { return _limit; }

  /// Writes the line `make()` builds, unless the cap is reached in this window.
  template <class F>
  void Info(F&& make) {
    if (Admit()) engine::Log::Info(std::forward<F>(make)());
  }

  /// Lines left out so far in the current window.
  int64_t Suppressed() const { return _suppressed; }

 private:
  /// Accounts one line; false when it must be left out.
  bool Admit();

  std::string _name;
  int _limit = 0;
  float _window = 1.0f;
  double _windowStart = 0;
  int _written = 0;
  int64_t _suppressed = 0;
};
