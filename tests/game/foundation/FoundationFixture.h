#pragma once
// A headless runtime with the modules the foundation behaviours use: the frame scheduler, the
// pointer input step and silent audio.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioModule.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/input/Input.h"
#include "game/foundation/FoundationKinds.h"
#include "game/foundation/TimerExtension.h"

/// The fixture's frame time.
inline constexpr float kDt = 1.0f / 60.0f;

/// Frames of kDt, accumulated in float as the timed components do, until `seconds` is reached.
inline int FramesToReach(float seconds) {
  float t = 0;
  int frames = 0;
  do {
    t += kDt;
    ++frames;
  } while (t < seconds);
  return frames;
}

class FoundationFixture : public ::testing::Test {
 protected:
  FoundationFixture() {
    RegisterFoundationKinds();
    TimerExtension::Reset();
    TimerExtension::RegisterStartupHook();
    engine::Input::Reset();
    engine::RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(engine::Input::Module());
    engine::AudioOptions audio;
    audio.device = engine::AudioOptions::Device::None;
    options.modules.push_back(engine::AudioModule(audio));
    runner = std::make_unique<engine::HeadlessRunner>(options);
  }
  ~FoundationFixture() override {
    runner.reset();
    TimerExtension::Reset();
    engine::Input::Reset();
    engine::Resources::UnloadAll();
  }
  void Step(int frames = 1) { runner->Step(frames); }

  std::unique_ptr<engine::HeadlessRunner> runner;
};
