#pragma once
// The root of one level's object tree: its completion reward, its preset construction with the
// build zone derived from it, and a designer hook raised one frame after the level came up.
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/SceneEvent.h"
#include "game/vehicle/parts/Blueprint.h"

class Level : public engine::Component {
 public:
  /// Coins paid for completing the level.
  int Money = 0;
  /// The preset construction; none reads as an empty 0 × 0 one.
  engine::Ref<::Blueprint> Blueprint;
  /// Raised once, one frame after the level's first frame.
  engine::SceneEvent OnLevelEnable;

  /// Build-zone columns (min, max exclusive), symmetric about column 0.
  std::pair<int, int> MinMaxXZone() const { return Zone(Blueprint ? Blueprint->Width : 0); }
  /// Build-zone rows (min, max exclusive), symmetric about row 0.
  std::pair<int, int> MinMaxYZone() const { return Zone(Blueprint ? Blueprint->Height : 0); }
  /// Whether cell (x, y) lies in the build zone.
  bool InZone(int x, int y) const {
    auto [x0, x1] = MinMaxXZone();
    auto [y0, y1] = MinMaxYZone();
    return x0 <= x && x < x1 && y0 <= y && y < y1;
  }

  /// (−(size / 2), size / 2 + 1), "/" truncating toward zero: `size` cells for an odd size,
  /// `size` + 1 for an even one.
  static constexpr std::pair<int, int> Zone(int size) { return {-(size / 2), size / 2 + 1}; }

  void OnStart() override;

  static void Register();
};
