#pragma once
// The view of one star gate: open or closed, with the star progress on its label. It stores
// whether the gate is closed ("Block{0}" with the level it closes), which the level points, the
// continue button and the map's camera read.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/TextLabel.h"

class LevelBlockPoint : public engine::Component {
 public:
  /// Shows the star progress.
  engine::Ref<engine::TextLabel> text;
  /// Label format: stars earned, stars needed.
  std::string format = "{0}/{1}";
  /// Shown while the gate is open.
  engine::Ref<engine::Object> active;
  /// Shown while the gate is closed or lies beyond the newest open level.
  engine::Ref<engine::Object> disable;

  /// Evaluates the gate against the stars earned (`LevelPoint::StarCount`) and the newest open
  /// level: `previousLevelId` is the level the gate closes.
  void Initialize(int needStar, int previousLevelId);

  /// "Block{0}" with `level`: 1 while the gate in front of `level` is closed.
  static std::string BlockKey(int level);
  /// Whether the gate in front of `level` is stored closed.
  static bool Blocked(int level);

  static void Register();

  static constexpr const char* kBlockKeyFormat = "Block{0}";
};
