#pragma once
// The designer record of one sound: its clip (a resource path in files), pitch and volume.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/data/SharedAssets.h"
#include "engine/data/FieldList.h"

struct AudioSettings {
  std::shared_ptr<const engine::AudioClip> Clip;
  /// Pitch, designer range 0 to 3 (the field is spelled so). A record that leaves it out
  /// plays at normal pitch rather than held at 0.
  float Pith = 1;
  /// Volume, designer range 0 to 1; full volume when left out.
  float Volume = 1;

  static void DescribeFields(engine::FieldList<AudioSettings>& f) {
    f.Field("Clip", &AudioSettings::Clip).Field("Pith", &AudioSettings::Pith).Field("Volume", &AudioSettings::Volume);
  }
};
