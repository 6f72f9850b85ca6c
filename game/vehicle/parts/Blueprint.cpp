/*
 * Turns an index into the column-major entry list into a cell, refusing heights that cannot divide
 * it.
 */
#include "game/vehicle/parts/Blueprint.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"

std::optional<engine::Vec2i> Blueprint::ColumnAndRow(int index) const {
  if (Height <= 0) {
    engine::Log::Error("Blueprint '" + path() + "': Height " + std::to_string(Height) + " cannot lay out its entries");
    return std::nullopt;
  }
  if (index < 0) return std::nullopt;
  // With Height 3, entry 7 lies in column 2 (7 / 3), row 1 (7 % 3).
  return engine::Vec2i(index / Height, index % Height);
}

void Blueprint::Register() {
  engine::Kind<Blueprint>("Blueprint")
      .Field("Width", &Blueprint::Width)
      .Field("Height", &Blueprint::Height)
      .Field("Parts", &Blueprint::Parts);
}
