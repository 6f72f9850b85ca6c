#pragma once
// The game's gate in front of the haptics library.
#include "engine/services/haptics/HapticsService.h"

class VibrationManager {
 public:
  /// Plays `preset` unless it is none (-1) or the gate is closed.
  static void Vibrate(engine::HapticPreset preset);
  static void DisableAllVibrations() { _enabled = false; }
  static void EnableAllVibrations() { _enabled = true; }
  static bool enabled() { return _enabled; }

 private:
  /// Open for the whole process unless closed by the calls above.
  static inline bool _enabled = true;
};
