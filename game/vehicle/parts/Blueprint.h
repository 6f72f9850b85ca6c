#pragma once
// The preset construction of one level: which preset boxes stand where before the player adds
// anything. `Parts` is column-major: entry i lies in column i / Height (from the left) and row
// i mod Height counted from the top; a none entry leaves its cell free.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "game/vehicle/parts/MainPartType.h"

class Blueprint : public engine::Asset {
 public:
  int Width = 0;
  /// At least 1 wherever `Parts` is not empty.
  int Height = 0;
  std::vector<engine::Ref<MainPartType>> Parts;

  /// (column from the left, row from the top) of entry `index`; none when `Height` is not
  /// positive (one log line naming the blueprint) or `index` is negative.
  std::optional<engine::Vec2i> ColumnAndRow(int index) const;

  static void Register();
};
