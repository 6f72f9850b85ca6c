#pragma once
// How fast a launch joint weakens under load, for one merge level.
#include "engine/data/FieldList.h"

struct PartSettings {
  /// 0 to 1: a joint weakens in a physics step when its force exceeds break force × this.
  float DamageThreshold = 0;
  /// Break force lost in such a step: force magnitude × this.
  float DamageMultiple = 0;

  static void DescribeFields(engine::FieldList<PartSettings>& f) {
    f.Field("DamageThreshold", &PartSettings::DamageThreshold).Field("DamageMultiple", &PartSettings::DamageMultiple);
  }
};
