#pragma once
#include "game/vehicle/parts/Part.h"

/// A frame piece: joins other frame pieces and boxes.
class GridPart : public Part {
 public:
  bool CheckNeighborRule(const Part* part) const override;
  static void Register();
};
