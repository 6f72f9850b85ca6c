#include "game/levels/objects/Rotator.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"

// Scaling by the frame time keeps the speed independent of frame rate: 90 degrees a second turns
// 1.8 in 0.02 seconds.
void Rotator::OnFrame() {
  float a = rotationSpeed * engine::Time::deltaTime();
  transform().Rotate(engine::Vec3(x ? a : 0, y ? a : 0, z ? a : 0));
}

void Rotator::Register() {
  engine::Kind<Rotator>("Rotator")
      .Field("rotationSpeed", &Rotator::rotationSpeed)
      .Field("x", &Rotator::x)
      .Field("y", &Rotator::y)
      .Field("z", &Rotator::z);
}
