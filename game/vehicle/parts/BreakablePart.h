#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Contact.h"
#include "game/vehicle/parts/Part.h"

/// A part that breaks on a hard impact during a run: a contact whose total impulse is above
/// `DestroyForce` (not with another vehicle part, decoration, or while the unbreakable run is on)
/// makes it explode.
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
  /// The impact test: the magnitude of the contact's total impulse is above `DestroyForce`.
  /// Made on first use and kept.
  const std::function<bool(const engine::Contact&)>& DestroyCheckFunc();
  /// Breaks the part: broken, its joints set to break, its main body destroyed, the first
  /// collider on its object off, its first child (the visible body) destroyed, the debris shown,
  /// then `OnBreak`.
  virtual void Explosion();
  /// True once the part has exploded.
  bool Exploded() const { return _exploded; }

  /// Impact handling (hit sounds first, through `OnHit`). An exploded part ignores contacts.
  void OnContactBegin(const engine::Contact& contact) override;
  void OnJointBreak(float force) override;

 private:
  void SwitchOffWhenJointsHeard();

  std::function<bool(const engine::Contact&)> _destroyCheckFunc;
  bool _exploded = false;
  // Joint breaks this part was told of. An exploded part stays switched on until it has heard
  // every joint it made break (a switched-off component is not told), then switches off.
  int _jointBreaksHeard = 0;
};
