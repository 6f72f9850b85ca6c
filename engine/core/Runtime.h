#pragma once
// Starts, steps and stops the engine. The game executable, the tools and the tests all run
// frames through here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"

namespace engine {

class Clock;

/// An engine subsystem (physics, rendering, input, preferences...) plugged into the runtime.
struct EngineModule {
  std::string name;
  /// Adds the module's steps to the default frame loop.
  std::function<void(FrameLoopDescription&)> addSteps;
  std::function<void()> start;
  /// Runs after every scene has been torn down.
  std::function<void()> stop;
};

struct RuntimeOptions {
  bool headless = true;
  std::string assetsPath;
  std::vector<EngineModule> modules;
  /// None: the system clock.
  std::shared_ptr<Clock> clock;
};

class Runtime {
 public:
  /// Builds the default frame loop, starts the modules, and runs the registration and
  /// before-first-scene start-up hooks.
  static void Start(const RuntimeOptions& options);
  /// Runs the after-first-scene hooks (once per start).
  static void FirstSceneLoaded();
  /// One frame of `unscaledDelta` seconds.
  static void Frame(float unscaledDelta);
  /// Tears every scene down, stops the modules and resets all engine state.
  static void Stop();
  static bool running();

 private:
  static void ResetTime();
};

}  // namespace engine
