#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/vehicle/parts/Part.h"

/// A part that breaks on a hard impact. The breaking itself belongs to the run phase.
class BreakablePart : public Part {
 public:
  BreakablePart() = default;
  BreakablePart(const BreakablePart& other) : Part(other) {}

  /// Raised when the part explodes.
  engine::Event<> OnBreak;
  /// Pieces shown when the part breaks; none in the base.
  virtual engine::Object* Debris() const { return nullptr; }
  /// Impact impulse (N·s) above which the part breaks.
  virtual float DestroyForce() const { return 10.0f; }
  virtual void Explosion() {}
};
