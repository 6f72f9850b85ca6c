#include "game/levels/objects/Spikes.h"

#include "engine/data/Registry.h"

void Spikes::Evaluate(float value) {
  // From y -1 to y 0, a value of 0.25 gives -0.75; clamping keeps the spikes between both ends.
  transform().SetLocalPosition(startLocalPos + engine::math::Clamp01(value) * (endLocalPos - startLocalPos));
}

void Spikes::Register() {
  engine::Kind<Spikes>("Spikes")
      .Base<Game::Obstacles::Timer>()
      .Field("startLocalPos", &Spikes::startLocalPos)
      .Field("endLocalPos", &Spikes::endLocalPos);
}
