/*
 * Filters the start of contacts and trigger entries by the other object's tag and raises the
 * matching designer event.
 */
#include "game/foundation/CollisionCallbacks.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"

void CollisionCallbacks::OnContactBegin(const engine::Contact& contact) {
  // The other party is the other body's object when it has one, else the collider's.
  if (contact.object && contact.object->CompareTag(tag)) OnContactEnterCall.Invoke();
}

void CollisionCallbacks::OnTriggerBegin(engine::Collider& other) {
  // The tag is read from the collider's own object, so an untagged collider under a tagged body
  // does not match here, although it can in OnContactBegin.
  if (other.object().CompareTag(tag)) OnVolumeEnterCall.Invoke();
}

void CollisionCallbacks::Register() {
  engine::Kind<CollisionCallbacks>("CollisionCallbacks")
      .Field("OnContactEnterCall", &CollisionCallbacks::OnContactEnterCall)
      .Field("OnVolumeEnterCall", &CollisionCallbacks::OnVolumeEnterCall)
      .Field("tag", &CollisionCallbacks::tag);
}
