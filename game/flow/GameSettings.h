#pragma once
// Game-wide designer settings.
#include "engine/data/FieldList.h"

struct GameSettings {
  /// Launches cost energy and the energy service runs.
  bool useEnergy = false;

  static void DescribeFields(engine::FieldList<GameSettings>& f) { f.Field("useEnergy", &GameSettings::useEnergy); }
};
