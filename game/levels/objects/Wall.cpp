#include "game/levels/objects/Wall.h"

#include "engine/data/Registry.h"
#include "engine/physics/Contact.h"

void Wall::OnContactBegin(const engine::Contact& contact) {
  // An impulse equal to `breakForce` does not break the wall, and the negated comparison also
  // rejects NaN.
  if (_broken || !(glm::length(contact.impulse) > breakForce)) return;
  _broken = true;
  engine::Object::Destroy(this);
  object().SetActive(false);
  // The debris is optional; without it the wall just vanishes.
  if (engine::Object* broken = debris.get()) broken->SetActive(true);
}

void Wall::Register() {
  engine::Kind<Wall>("Wall").Field("debris", &Wall::debris).Field("breakForce", &Wall::breakForce);
}
