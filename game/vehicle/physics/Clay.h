#pragma once
// A sticky surface: a body that touches it is pulled back towards the point where it first
// touched, by a pull that grows with the square of the distance, until it is far enough away to
// tear free.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class Clay : public engine::Component {
 public:
  /// One stuck collider: its body, the anchor point and the surface normal there.
  struct RbPointPar {
    engine::Ref<engine::Rigidbody> Rb;
    /// World position of the contact.
    engine::Vec3 Point{0};
    /// Unit normal at the contact, pointing out of the clay towards the stuck body.
    engine::Vec3 Normal{0, 1, 0};
  };

  // --- Designer fields ---
  /// Pull strength (N per m²).
  float clayForce = 0;
  /// Tear-off distance (m).
  float clayDistanceSeparate = 0;

  Clay() = default;
  /// A copy keeps the designer fields and holds nothing.
  Clay(const Clay& other) : engine::Component(other), clayForce(other.clayForce), clayDistanceSeparate(other.clayDistanceSeparate) {}

  /// The stuck entry of `collider`, or none.
  const RbPointPar* Entry(const engine::Collider* collider) const;
  size_t StuckCount() const { return _clayedBodies.size(); }

  /// Each physics step, before the simulation: every stuck body is pulled; those beyond the
  /// tear-off distance get this last pull and are let go.
  void OnStep() override;
  /// A new contact sticks the other collider (when it has a body) or moves its anchor.
  void OnContactBegin(const engine::Contact& contact) override;

  static void Register();

 private:
  struct Stuck {
    engine::Ref<engine::Collider> collider;
    RbPointPar entry;
  };
  // By the collider's instance id, so the order of the pulls does not depend on addresses.
  std::map<uint64_t, Stuck> _clayedBodies;
  std::vector<uint64_t> _removed;
};
