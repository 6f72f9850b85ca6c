/*
 * Gives callers one shared settings record and lists the fields that designer data can fill.
 */
#include "game/levels/objects/DieLineSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/CachedRecord.h"
#include "engine/data/Registry.h"

DieLineSettings& DieLineSettings::Instance() {
  // Built on the first call and kept, so later calls use the same record.
  static engine::CachedRecord<DieLineSettings> record(kPath, "DieLineSettings");
  // The callback only logs why loading failed. Callers still get a record, whose templates may be
  // none and have to be checked before use.
  return record.Get([](const std::string& why) {
    engine::Log::Error("DieLineSettings: " + why + "; no record markers or canvases");
  });
}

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
