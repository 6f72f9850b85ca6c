#include "game/services/publisher/FpsCounter.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/data/Registry.h"

void FpsCounter::OnFrame() {
  const double now = engine::Time::unscaledTimeAsDouble();
  if (now <= _nextRefresh) return;
  const float delta = engine::Time::unscaledDeltaTime();
  // A frame of no measurable length has no rate; wait for the next one.
  if (!(delta > 0)) return;
  // The frame time is a float: 1 / (1/60 s) comes out a hair under 60, which must still read 60.
  const double rate = std::floor(1.0 / delta + 1e-3);
  if (engine::Text* text = _text.get()) text->SetText(std::to_string(static_cast<long long>(rate)));
  _nextRefresh = now + _refreshRate;
}

void FpsCounter::Register() {
  engine::Kind<FpsCounter>("FpsCounter")
      .Field("_text", &FpsCounter::_text)
      .Field("_refreshRate", &FpsCounter::_refreshRate);
}
