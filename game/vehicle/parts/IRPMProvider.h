#pragma once
#include "engine/core/Event.h"

/// A driven part's current drive value, for its sound, spin and particles.
class IRPMProvider {
 public:
  virtual ~IRPMProvider() = default;
  virtual engine::Event<float>& OnRpmChange() = 0;
  virtual float RPM() const = 0;
};
