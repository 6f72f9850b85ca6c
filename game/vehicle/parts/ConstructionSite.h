#pragma once
// What a part reads of the construction it stands in: the grid's registry and whether the pointer
// is over a merge-zone cell. The construction library installs its site when its kinds are
// registered; the parts library never links it, so dependencies run one way (construction knows
// parts, parts know only this hook). Without a site a part sees an empty grid.
//
// The build-phase drag is carried out by the construction too: a part hands its pointer press,
// drag steps and release to the site, which changes the registry, the merge zone and their saves.
// Without a site a part cannot be dragged.
#include "engine/core/Math.h"

class Part;

class ConstructionSite {
 public:
  virtual ~ConstructionSite() = default;

  /// The live part standing at `cell` of the grid, or none.
  virtual Part* PartAt(engine::Vec2i cell) const = 0;
  /// Whether the pointer is over a cell of the merge zone.
  virtual bool MergeCellHovered() const = 0;

  // --- Build phase ---
  /// The pointer went down on `part`.
  virtual void PartPressed(Part& part) = 0;
  /// A drag step of `part`: every frame the pointer stays held after pressing it.
  virtual void PartDragStep(Part& part) = 0;
  /// The pointer went up after pressing `part`.
  virtual void PartReleased(Part& part) = 0;
  /// Frees the grid cell or merge cell `part` holds (its stored key emptied).
  virtual void FreePlace(Part& part) = 0;

  /// The installed site, or none.
  static ConstructionSite* Get() { return _site; }
  /// Installs `site` (not owned; it must outlive every part), or none.
  static void Install(ConstructionSite* site) { _site = site; }

 private:
  static inline ConstructionSite* _site = nullptr;
};
