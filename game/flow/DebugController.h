#pragma once
// The debug tools' per-frame hook, started once per process after the first scene is set up.
// It does nothing each frame in this build.
class DebugController {
 public:
  static void Initialize();
  /// Registers `Initialize` at its start-up moment.
  static void RegisterStartupHook();
};
