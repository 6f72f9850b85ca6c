// One frame with N looping positional sources that move every frame, silent and on OpenAL
// Soft's null output (real mixing, no hardware), against an empty frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"

using namespace engine;

namespace {

// Circles the origin at radius 5 by 0.05 radians a frame, about 126 frames a turn, so the source
// has a new position in every measured frame.
struct Orbit : Component {
  float angle = 0;
  void OnFrame() override {
    angle += 0.05f;
    transform().SetPosition(Vec3(std::cos(angle) * 5, 0, std::sin(angle) * 5));
  }
};

void RunFrames(benchmark::State& state, AudioOptions::Device device) {
  RuntimeOptions o;
  AudioOptions audio;
  audio.device = device;
  o.modules.push_back(AudioModule(audio));
  HeadlessRunner runner(o);
  // Checked once the runner has been built with the audio module; without a device the run is
  // reported as skipped instead of timing silence.
  if (device == AudioOptions::Device::Always && !Audio::hasDevice()) {
    state.SkipWithError("no OpenAL device");
    return;
  }
  Object::Create("Main Camera")->AddComponent<AudioListener>();
  auto clip = AudioClip::FromSamples("tone", 1, 22050, std::vector<int16_t>(22050, 500));
  // With an argument of 0 no source is made, which leaves the listener alone as the baseline
  // frame.
  for (int i = 0; i < state.range(0); ++i) {
    Object* obj = Object::Create("source");
    // Start angles one radian apart spread the sources around the circle.
    obj->AddComponent<Orbit>()->angle = static_cast<float>(i);
    auto* s = obj->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->positional = true;
    s->Play();
  }
  // Two untimed frames first, so start-up work stays out of the measurement.
  runner.Step(2);
  for (auto _ : state) runner.Step(1);
}

void BM_FrameSilentSources(benchmark::State& state) { RunFrames(state, AudioOptions::Device::None); }
void BM_FrameDeviceSources(benchmark::State& state) {
  // Has to come before RunFrames opens the device, since OpenAL Soft picks its driver from this
  // variable. It replaces an existing value and stays set for the rest of the process.
  setenv("ALSOFT_DRIVERS", "null", 1);
  RunFrames(state, AudioOptions::Device::Always);
}

}  // namespace

BENCHMARK(BM_FrameSilentSources)->Arg(0)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDeviceSources)->Arg(0)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
