/*
 * Switches one world-wide gravity value; no earlier value is remembered, so with several zones the
 * latest switch on or off decides.
 */
#include "game/levels/objects/Gravitation.h"

#include "engine/data/Registry.h"
#include "engine/physics/Physics.h"

void Gravitation::ApplyResetGravity() { engine::Physics::SetGravity(ResetGravity()); }

void Gravitation::OnEnable() { engine::Physics::SetGravity(gravitation); }

void Gravitation::OnDisable() { ApplyResetGravity(); }

void Gravitation::Register() { engine::Kind<Gravitation>("Gravitation").Field("gravitation", &Gravitation::gravitation); }
