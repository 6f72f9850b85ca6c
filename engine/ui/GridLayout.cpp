/*
 * Gives each active child that has a rectangle the next grid cell by writing its anchors, size and
 * anchored position. The transforms follow when the layout walk applies those values, so arranging
 * has to come first. Enabled grids sit in a list in the shared UI state, which the layout pass
 * goes through.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiState.h"

namespace engine {

void GridLayout::Arrange() {
  const auto* self = object().GetComponent<RectTransform>();
  if (!self) return;
  const UiRect r = self->rect();
  const Vec2 step = cellSize + spacing;
  int columns = constraintCount;
  if (columns <= 0) {
    // Adds one gap back, since n columns have n - 1 gaps: width 320, cells 100, spacing 10 and no
    // padding give 330 / 110 = 3 columns.
    float inner = r.size.x - padding.x - padding.y + spacing.x;
    columns = step.x > 0 ? static_cast<int>(std::floor(inner / step.x)) : 1;
  }
  columns = std::max(1, columns);
  int i = 0;
  for (size_t k = 0; k < object().childCount(); ++k) {
    Object* child = object().child(k);
    if (!child->activeSelf()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    const int col = i % columns, row = i / columns;
    ++i;
    // Cells run from the top-left corner; each child keeps its pivot.
    rt->anchorMin = rt->anchorMax = Vec2(0, 1);
    rt->sizeDelta = cellSize;
    Vec2 corner(padding.x + static_cast<float>(col) * step.x, -(padding.z + static_cast<float>(row) * step.y));
    rt->anchoredPosition = corner + Vec2(rt->pivot.x * cellSize.x, -(1 - rt->pivot.y) * cellSize.y);
    // Without this, Apply could take a difference in the transform for a move by code and
    // overwrite the position just set.
    rt->Reanchor();
  }
}

void GridLayout::OnEnable() { detail::Enlist(detail::Ui().grids, this); }
void GridLayout::OnDisable() { detail::Delist(detail::Ui().grids, this); }

void GridLayout::Register() {
  Kind<GridLayout>("GridLayout")
      .Field("cellSize", &GridLayout::cellSize)
      .Field("spacing", &GridLayout::spacing)
      .Field("padding", &GridLayout::padding)
      .Field("constraintCount", &GridLayout::constraintCount);
}

}  // namespace engine
