/*
 * Reads the up axis anew at each trigger report, so turning the volume turns the push, and a body
 * with two colliders inside gets twice `force`.
 */
#include "game/vehicle/physics/ForceField.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void ForceField::OnTriggerStay(engine::Collider& other) {
  if (engine::Rigidbody* body = other.attachedRigidbody())
    body->AddForce(-transform().up() * force, engine::ForceMode::Force);
}

void ForceField::Register() { engine::Kind<ForceField>("ForceField").Field("force", &ForceField::force); }
