#include "game/levels/objects/DieLineSettings.h"

#include "engine/data/Registry.h"
#include "game/foundation/CachedRecord.h"

DieLineSettings& DieLineSettings::Instance() { return CachedRecord<DieLineSettings>::Get(kPath, "DieLineSettings"); }

void DieLineSettings::Register() {
  engine::Kind<DieLineSettings>("DieLineSettings")
      .Field("DieLine", &DieLineSettings::DieLine)
      .Field("DieLineRoad", &DieLineSettings::DieLineRoad)
      .Field("NewRecordParticle", &DieLineSettings::NewRecordParticle)
      .Field("OffsetSpawnLine", &DieLineSettings::OffsetSpawnLine)
      .Field("DelayShowText", &DieLineSettings::DelayShowText)
      .Field("TransformData", &DieLineSettings::TransformData)
      .Field("TransformDataRoad", &DieLineSettings::TransformDataRoad)
      .Field("NewRecordCanvas", &DieLineSettings::NewRecordCanvas)
      .Field("BorderDie", &DieLineSettings::BorderDie);
}
