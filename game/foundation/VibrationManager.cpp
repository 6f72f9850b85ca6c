/*
 * Forwards a preset to the haptics library as its integer value, unless the gate is closed.
 */
#include "game/foundation/VibrationManager.h"

#include "engine/services/haptics/Haptics.h"

void VibrationManager::Vibrate(engine::HapticPreset preset) {
  if (preset == engine::HapticPreset::None || !_enabled) return;
  engine::Haptics::Get().PlayPreset(static_cast<int>(preset));
}
