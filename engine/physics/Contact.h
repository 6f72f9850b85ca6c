#pragma once
// What a contact notification tells a component about the other side. Pointers are valid
// for the duration of the callback only.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Object;

struct ContactPoint {
  /// World position (m), midway between the two surfaces.
  Vec3 point{0};
  /// Unit normal pointing from the other collider toward this one.
  Vec3 normal{0, 1, 0};
  /// Distance between the surfaces (m); negative while they overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Contact {
  /// The other collider (none in an exit whose other side has been destroyed).
  Collider* collider = nullptr;
  /// The other collider's attached body, or none for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// The other object: the body's object when there is a body, else the collider's.
  Object* object = nullptr;
  /// This side's collider.
  Collider* thisCollider = nullptr;
  /// Total impulse (N·s) the pair exchanged in the step, as received by this side.
  Vec3 impulse{0};
  /// Velocity of this side relative to the other at the first point (m/s).
  Vec3 relativeVelocity{0};
  std::vector<ContactPoint> points;
};

}  // namespace engine
