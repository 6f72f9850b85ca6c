/*
 * Holds one entry per touching collider, keyed by its id, with the contact point and the outward
 * normal. `OnContactBegin` creates or moves entries, and `OnStep` pulls each body and drops
 * entries that are torn off or whose objects are gone. A dropped collider sticks again at its next
 * new contact.
 */
#include "game/vehicle/physics/Clay.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"

const Clay::RbPointPar* Clay::Entry(const engine::Collider* collider) const {
  if (!collider) return nullptr;
  auto it = _clayedBodies.find(collider->instanceId());
  // The pointer stays valid while other entries come and go, but not after this collider is let
  // go.
  return it == _clayedBodies.end() ? nullptr : &it->second.entry;
}

void Clay::OnStep() {
  for (auto& [id, stuck] : _clayedBodies) {
    engine::Collider* collider = stuck.collider.get();
    engine::Rigidbody* body = stuck.entry.Rb.get();
    if (!collider || !body) {
      _removed.push_back(id);
      continue;
    }
    const engine::Vec3 closest = collider->ClosestPoint(stuck.entry.Point);
    // The anchor lies one unit outside the nearest point of the collider, so a body still touching
    // has distance 1 and is already pulled. With a gap of 0.5 the distance is 1.5 and the force
    // 2.25 × `clayForce`; a tear-off distance of 2 therefore lets go once the gap passes 1.
    const engine::Vec3 anchor = closest + stuck.entry.Normal;
    const engine::Vec3 d = stuck.entry.Point - anchor;
    const float dist = glm::length(d);
    if (dist > clayDistanceSeparate) _removed.push_back(id);
    body->AddForceAtPosition(d * dist * clayForce, anchor, engine::ForceMode::Force);
  }
  // Erased after the loop, because erasing the current entry inside it would invalidate the
  // iterator the loop stands on.
  for (uint64_t id : _removed) _clayedBodies.erase(id);
  _removed.clear();
}

void Clay::OnContactBegin(const engine::Contact& contact) {
  if (contact.points.empty() || !contact.collider) return;
  const engine::ContactPoint& first = contact.points.front();
  // The report's normal points from the other collider into the clay; the anchor needs the way
  // out of the clay, so that a body is held where it touched instead of pushed a unit off.
  const engine::Vec3 normal = -first.normal;
  auto it = _clayedBodies.find(contact.collider->instanceId());
  if (it != _clayedBodies.end()) {
    it->second.entry.Point = first.point;
    it->second.entry.Normal = normal;
    return;
  }
  if (!contact.rigidbody) return;
  _clayedBodies.emplace(contact.collider->instanceId(),
                        Stuck{engine::Ref<engine::Collider>(contact.collider), RbPointPar{contact.rigidbody, first.point, normal}});
}

void Clay::Register() {
  engine::Kind<Clay>("Clay").Field("clayForce", &Clay::clayForce).Field("clayDistanceSeparate", &Clay::clayDistanceSeparate);
}
