#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioKinds.h"
#include "engine/data/SharedAssets.h"
#include "engine/audio/detail/AudioSystem.h"

namespace engine {

EngineModule AudioModule(AudioOptions options) {
  EngineModule m;
  m.name = "Audio";
  m.addSteps = [](FrameLoopDescription& loop) {
    // Last in the late phase, so cameras and objects moved by late updates are heard where
    // they end the frame.
    loop.Insert(FrameLoop::kLateUpdate, {"Audio", detail::AudioSystem::Update});
  };
  m.start = [options] {
    RegisterAudioKinds();
    detail::AudioSystem::Start(options);
  };
  m.stop = [] {
    AudioClip::UnloadAll();
    SharedAssets<const AudioClip>::Clear();
    detail::AudioSystem::Stop();
  };
  return m;
}

}  // namespace engine
