#pragma once
// What a part reads of the construction it stands in: the grid's registry and whether the pointer
// is over a merge-zone cell. The construction library installs its site when its kinds are
// registered; the parts library never links it, so dependencies run one way (construction knows
// parts, parts know only this hook). Without a site a part sees an empty grid.
#include "engine/core/Math.h"

class Part;

class ConstructionSite {
 public:
  virtual ~ConstructionSite() = default;

  /// The live part standing at `cell` of the grid, or none.
  virtual Part* PartAt(engine::Vec2i cell) const = 0;
  /// Whether the pointer is over a cell of the merge zone.
  virtual bool MergeCellHovered() const = 0;

  /// The installed site, or none.
  static ConstructionSite* Get() { return _site; }
  /// Installs `site` (not owned; it must outlive every part), or none.
  static void Install(ConstructionSite* site) { _site = site; }

 private:
  static inline ConstructionSite* _site = nullptr;
};
