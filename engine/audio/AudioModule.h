#pragma once
// Plugs audio into the runtime: opens the device at start, adds the "Audio" step at the end of
// the late-update phase (listener and positional sources follow their transforms, finished
// sounds and one-shots are reaped), closes the device at stop.
#include <string>

#include "engine/core/Runtime.h"

namespace engine {

struct AudioOptions {
  enum class Device {
    /// Open the default output unless the runtime is headless.
    Auto,
    /// Never open one: every sound plays silently on the frame clock.
    None,
    /// Open one even when headless (device tests).
    Always,
  };
  Device device = Device::Auto;
  /// Output device name; empty: the system default.
  std::string deviceName;
};

EngineModule AudioModule(AudioOptions options = {});

}  // namespace engine
