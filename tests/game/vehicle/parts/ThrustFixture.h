#pragma once
// The run world with the helpers the thrust tests share: frame pieces as the neighbours parts
// are mounted on, taking parts off the grid again, and a launch after which the tests hand each
// part its drive value themselves.
#include <vector>

#include "RunFixture.h"

class ThrustFixture : public ::testing::Test, public RunWorld {
 protected:
  explicit ThrustFixture(std::vector<engine::EngineModule> extra = {}) : RunWorld(std::move(extra)) {}

  /// A frame piece at every offset of `offsets` from `cell`.
  void Frames(engine::Vec2i cell, const std::vector<engine::Vec2i>& offsets) {
    for (engine::Vec2i o : offsets) Place("prefabs/parts/Frame0", cell + o);
  }
  /// Takes the part at `cell` off the grid and destroys it at once.
  static void Remove(engine::Vec2i cell) {
    Part* p = Grid::PartAt(cell);
    Grid::UnRegistry(cell);
    if (p) engine::Object::DestroyImmediate(&p->object());
  }
  /// Empties the grid.
  static void ClearGrid() {
    std::vector<engine::Vec2i> cells;
    for (const auto& entry : Grid::Parts()) cells.push_back(entry.first);
    for (engine::Vec2i cell : cells) Remove(cell);
  }
  /// The launch, with the vehicle root's per-frame drive input switched off.
  void LaunchHandDriven() {
    Launch();
    car->SetEnabled(false);
  }
};

// Neighbour offsets by name, as the tables read.
inline const engine::Vec2i kBelow{0, -1}, kAbove{0, 1}, kLeft{-1, 0}, kRight{1, 0};
