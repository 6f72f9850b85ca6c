#pragma once
// The record marker's designer record, loaded from the resource path "DieLineSettings".
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "game/foundation/TransformData.h"

class DieLineSettings : public engine::Asset {
 public:
  /// Marker placed at the record point when the ray finds no road.
  engine::Ref<engine::Object> DieLine;
  /// Marker laid on the road where the ray hits it.
  engine::Ref<engine::Object> DieLineRoad;
  /// Burst shown where the road marker stood when the record is passed.
  engine::Ref<engine::Object> NewRecordParticle;
  /// Sideways offset of the ray's origin from the record point (track units).
  float OffsetSpawnLine = 5;
  /// Seconds from the burst to the new-record canvas.
  float DelayShowText = 0;
  /// Position offset and rotation of a `DieLine` marker (scale unused).
  DataExtension::TransformData TransformData;
  /// Position offset and rotation of a `DieLineRoad` marker (scale unused).
  DataExtension::TransformData TransformDataRoad;
  /// Canvas created under the level after the delay.
  engine::Ref<engine::Object> NewRecordCanvas;
  /// Losses nearer the start than this (track units) are not recorded.
  float BorderDie = 0;

  /// The cached record (defaults, with one log line, when it is missing or unreadable).
  static DieLineSettings& Instance();

  static void Register();

  static constexpr const char* kPath = "DieLineSettings";
};
