/*
 * When the component starts, takes the referenced rectangle's width as the grid's cell width; with
 * either one missing it logs a warning and leaves the grid as it was.
 */
#include "game/services/publisher/GridLayoutComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/ui/GridLayout.h"

void GridLayoutComponent::OnStart() {
  engine::RectTransform* rect = _rectTransform.get();
  auto* grid = object().GetComponent<engine::GridLayout>();
  if (!rect || !grid) {
    engine::Log::Warning("GridLayoutComponent on '" + object().name() + "': needs _rectTransform and a GridLayout");
    return;
  }
  // Measured once, replacing any designer value; a later resize does not reach the cells.
  width = rect->rect().size.x;
  grid->cellSize = engine::Vec2(width, kRowHeight);
}

void GridLayoutComponent::Register() {
  engine::Kind<GridLayoutComponent>("GridLayoutComponent")
      .Field("_rectTransform", &GridLayoutComponent::_rectTransform)
      .Field("width", &GridLayoutComponent::width);
}
