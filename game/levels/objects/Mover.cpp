#include "game/levels/objects/Mover.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"

// The step is added to the world position, so a turned parent does not bend the path; speed 3
// moves 0.06 units in 0.02 seconds.
void Mover::OnLateFrame() {
  float s = moveSpeed * engine::Time::deltaTime();
  transform().SetPosition(transform().position() + engine::Vec3(x ? s : 0, y ? s : 0, z ? s : 0));
}

void Mover::Register() {
  engine::Kind<Mover>("Mover")
      .Field("moveSpeed", &Mover::moveSpeed)
      .Field("x", &Mover::x)
      .Field("y", &Mover::y)
      .Field("z", &Mover::z);
}
