/*
 * Swaps an intact prop for its broken version on the first contact that is hard enough; _block
 * makes later contacts do nothing.
 */
#include "game/levels/objects/DestroyChecker.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"

void DestroyChecker::OnContactBegin(const engine::Contact& contact) {
  // An impulse equal to destroyForce does not break the prop, and the negated comparison turns
  // away a NaN length too.
  if (_block || !(glm::length(contact.impulse) > destroyForce)) return;
  _block = true;
  if (object().childCount() > 0) engine::Object::Destroy(object().child(0));
  else engine::Log::Warning("DestroyChecker on '" + object().name() + "': no intact model (first child) to remove");
  if (auto* body = object().GetComponent<engine::Rigidbody>()) engine::Object::Destroy(body);
  if (engine::Object* broken = debris.get()) broken->SetActive(true);
}

void DestroyChecker::Register() {
  engine::Kind<DestroyChecker>("DestroyChecker")
      .Field("debris", &DestroyChecker::debris)
      .Field("destroyForce", &DestroyChecker::destroyForce);
}
