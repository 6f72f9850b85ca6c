#pragma once
// The build-phase drag of a part: the drag step that follows the pointer and tests where the part
// would land, and the release that places, moves, merges or splits it. Parts hand their pointer
// press, drag steps and release to the construction site, which runs them here; every change goes
// through the grid's and the merge zone's own registry operations, so the stored construction
// follows at once.
//
// Drag step, in this order of modes: over the de-merge area (split into two of the level below),
// over a merge cell (move in, or merge with an equal part), else over the grid (the cell under the
// pointer, rounded half to even). Release, in this order: split, merge, merge cell, grid; any drop
// that cannot be carried out returns the part to where it stood.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class MergeCell;
class Part;

class PartDrag {
 public:
  static void Press(Part& part);
  static void Step(Part& part);
  static void Release(Part& part);
  /// Ends a drag in progress as a refused drop, and the press with it: the run is starting, so no
  /// part may float at the pointer or launch from a cell it was only tested on.
  static void Cancel();
  /// Frees the grid cell or merge cell `part` holds.
  static void FreePlace(Part& part);

  /// The part being dragged, or none.
  static Part* Dragged();
  /// Whether dragging `part` is blocked now: the run has started, every drag is blocked, or only
  /// another (existing) part may be moved.
  static bool Blocked(const Part& part);
  /// The pointer on the plane z = 0, seen through the main camera (none without a camera).
  static bool PointerOnGridPlane(engine::Vec3& out);
  /// The grid cell under world point `p`: each coordinate over the cell size, rounded half to even.
  static engine::Vec2i CellAt(engine::Vec3 p);
  /// Back to the state of a new process (tests, tools).
  static void ResetStatics();

 private:
  static void FirstStep(Part& part);
  static void DeMergeMode(Part& part);
  static void MergeCellMode(Part& part, MergeCell* cell);
  static void GridMode(Part& part, engine::Vec2i cell);
  static bool DeMerge(Part& part);
  static bool Merge(Part& part);
  static bool MoveIntoMergeCell(Part& part, MergeCell* cell);
  static bool DropOnGrid(Part& part);
  static void RefusedDrop(Part& part);
  static void EndDrag(Part& part);
};
