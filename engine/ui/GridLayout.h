#pragma once
// Arranges the active children of its element in a grid of equal cells, row by row from the
// top-left corner, as many columns as fit the width (or `constraintCount` columns when set).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GridLayout : public Component {
 public:
  // Designer fields
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  /// Inner margins: left, right, top, bottom.
  Vec4 padding{0, 0, 0, 0};
  /// Columns; 0 fits as many as the width allows (at least one).
  int constraintCount = 0;

  /// Places the children (layout calls it before placing them).
  void Arrange();

  static void Register();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
