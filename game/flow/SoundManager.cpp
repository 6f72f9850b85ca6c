#include "game/flow/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"

void SoundManager::OnCreate() {
  Instance = this;
  if (jointBreakSounds.empty())
    engine::Log::Error("SoundManager on '" + object().name() + "': no joint-break sounds; breaks play nothing");
  if (!(MaxImpulse > 0))
    engine::Log::Error("SoundManager on '" + object().name() + "': MaxImpulse must be above 0 (is " +
                       std::to_string(MaxImpulse) + ")");
}

void SoundManager::Register() {
  engine::Kind<SoundManager>("SoundManager")
      .Field("DragClip", &SoundManager::DragClip)
      .Field("DropClip", &SoundManager::DropClip)
      .Field("MinImpulse", &SoundManager::MinImpulse)
      .Field("MaxImpulse", &SoundManager::MaxImpulse)
      .Field("jointBreakSounds", &SoundManager::jointBreakSounds)
      .Operation("PlayBreak", &SoundManager::PlayBreak);
}
