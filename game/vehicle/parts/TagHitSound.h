#pragma once
// The contact sound of a preset box for one tag of the object hit.
#include <string>

#include "engine/data/FieldList.h"
#include "engine/services/haptics/HapticsService.h"
#include "game/foundation/AudioSettings.h"

struct TagHitSound {
  /// Tag of the other object that triggers this sound.
  std::string Tag;
  ::AudioSettings AudioSettings;
  /// Played with the sound; None plays nothing.
  engine::HapticPreset VibroType = engine::HapticPreset::Selection;

  static void DescribeFields(engine::FieldList<TagHitSound>& f) {
    f.Field("Tag", &TagHitSound::Tag).Field("AudioSettings", &TagHitSound::AudioSettings).Field("VibroType", &TagHitSound::VibroType);
  }
};
