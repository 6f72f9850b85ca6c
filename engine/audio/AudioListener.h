#pragma once
// Where positional sounds are heard from: follows its object's transform every frame. The game
// puts one on the main camera. With several enabled, the one enabled last is heard (one log
// line when that happens).
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  ~AudioListener() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
