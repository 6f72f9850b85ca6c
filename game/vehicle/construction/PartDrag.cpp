#include "game/vehicle/construction/PartDrag.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/foundation/SoundUtils.h"
#include "game/levels/Level.h"
#include "game/vehicle/construction/DeMergeCell.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/parts/Car.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PartType.h"

namespace {

// One pointer, so one drag at a time.
struct Session {
  engine::Ref<Part> pressed;
  // The press whose drag the run start cancelled: its later steps and release do nothing.
  bool pressCancelled = false;
  engine::Ref<Part> dragged;
  // Whether a grid cell was tested in this drag.
  bool cellTested = false;
  // The merge target as the last drag step saw it; the release merges only with this very part
  // in this very cell.
  engine::Ref<MergeCell> mergeCell;
  engine::Ref<Part> mergePart;

  void ForgetMergeTarget() {
    mergeCell.Reset();
    mergePart.Reset();
  }
};

Session& S() {
  static Session s;
  return s;
}

void PlayClip(AudioSettings SoundManager::*clip, engine::Vec3 at) {
  // A scene without the sound manager, or a sound left empty, plays nothing.
  SoundManager* sounds = SoundManager::Instance.get();
  if (!sounds || !(sounds->*clip).Clip) return;
  SoundUtils::Play(sounds->*clip, at);
}

MergeCell* CellOf(const Part& part) { return dynamic_cast<MergeCell*>(part.CurrentCell()); }

// A template that the merge zone accepts: a part with a kind.
bool Spawnable(const engine::Object* tpl) {
  const Part* p = tpl ? tpl->GetComponent<Part>() : nullptr;
  return p && p->Type();
}

const engine::Object* LevelTemplate(const PartType& kind, int level) {
  const auto& levels = kind.PartLevels();
  if (level < 0 || level >= static_cast<int>(levels.size())) return nullptr;
  return levels[static_cast<size_t>(level)].get();
}

int ActiveCount(const PartType* kind) {
  auto it = Part::PartCounts().find(kind);
  return it == Part::PartCounts().end() ? 0 : it->second;
}

}  // namespace

void PartDrag::ResetStatics() { S() = Session{}; }

Part* PartDrag::Dragged() {
  Part* p = S().dragged.get();
  return p && p->Dragged() ? p : nullptr;
}

bool PartDrag::Blocked(const Part& part) {
  if (GameManager::GameStarted || Part::BlockAll()) return true;
  const Part* only = Part::CanMovePart();
  return only && only != &part;
}

bool PartDrag::PointerOnGridPlane(engine::Vec3& out) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::Vec2 screen = engine::Input::pointerPosition();
  // The depth that reaches z = 0 for a camera on the negative z side looking along +z.
  float depth = -cam->transform().position().z;
  engine::Vec3 p = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  out = p;
  return true;
}

engine::Vec2i PartDrag::CellAt(engine::Vec3 p) {
  const float size = Grid::CellSize();
  return {engine::math::RoundToInt(p.x / size), engine::math::RoundToInt(p.y / size)};
}

void PartDrag::Press(Part& part) {
  Session& s = S();
  s.pressed = &part;
  s.pressCancelled = false;
}

// --- Drag step ---

void PartDrag::Step(Part& part) {
  Session& s = S();
  if (s.pressCancelled && s.pressed.get() == &part) return;
  if (Blocked(part)) return;
  if (!part._dragged) FirstStep(part);
  s.dragged = &part;
  part.SetDragged(true);
  part.SwitchColliders(false);
  engine::Vec3 p = part.transform().position();
  if (PointerOnGridPlane(p)) part.transform().SetPosition(p);
  const engine::Vec2i cell = CellAt(p);
  part._canDeMerge = false;
  // A part without a kind can neither split nor go into the merge zone: it is tested on the grid.
  MergeCell* selected = MergeCell::SelectedCell();
  if (DeMergeCell::Active && part.Type()) DeMergeMode(part);
  else if (part.MayEnterMergeZone() && selected) MergeCellMode(part, selected);
  else GridMode(part, cell);
}

void PartDrag::FirstStep(Part& part) {
  Session& s = S();
  part._canPlace = part._canMerge = part._canDeMerge = part._cantMergeCount = false;
  s.cellTested = false;
  s.ForgetMergeTarget();
  PlayClip(&SoundManager::DragClip, part.transform().position());
  if (part.PlacedOnGrid()) {
    // Marked first, so its neighbours re-orient as if it were gone.
    part.SetDragged(true);
    Grid::UpdateNeighborStates(part.CellPosition());
  }
  Part::DragState.Raise(true);
}

void PartDrag::DeMergeMode(Part& part) {
  // Both halves need a merge cell; a part from a merge cell frees its own.
  const int room = CellOf(part) ? 1 : 2;
  const bool allowed = part.Type()->CanDeMerge(part.Level) && MergeGrid::FreeCount() >= room;
  part._canDeMerge = allowed;
  part._canMerge = false;
  S().ForgetMergeTarget();
  part.ChangeColor(allowed);
}

void PartDrag::MergeCellMode(Part& part, MergeCell* cell) {
  Session& s = S();
  const PartType* kind = part.Type();
  const bool own = cell == CellOf(part);
  Part* other = cell->Part();
  const bool mergeable =
      !own && other && kind->CanMerge(part.Level) && other->Type() == kind && other->Level == part.Level;
  part._canMerge = mergeable;
  if (mergeable && kind->MinPartCount() != 0) {
    // The dragged part and the one in the cell are among the active parts counted.
    const int n = ActiveCount(kind);
    part._canMerge = n > kind->MinPartCount();
    part._cantMergeCount = !part._canMerge;
  } else {
    part._cantMergeCount = false;
  }
  if (part._canMerge) {
    s.mergeCell = cell;
    s.mergePart = other;
  } else {
    s.ForgetMergeTarget();
  }
  part.ChangeColor(own || !other || part._canMerge);
}

void PartDrag::GridMode(Part& part, engine::Vec2i cell) {
  Session& s = S();
  part._canMerge = false;
  s.ForgetMergeTarget();
  if (s.cellTested && cell == part._prevCheckPosCell) return;  // the highlight stays
  part._prevCheckPosCell = cell;
  s.cellTested = true;
  const Level* level = GameManager::CurrentLevel.get();
  const bool free = level && level->InZone(cell.x, cell.y) && !Grid::PartAt(cell);
  // The own cell counts only for a part standing on the grid: the far cells that mark a part in
  // the merge zone or not placed yet are no place to return to.
  part._canPlace = free || (part.PlacedOnGrid() && cell == part.CellPosition());
  part.UpdateState();
  part.ChangeColor(part._canPlace);
}

// --- Release ---

void PartDrag::Release(Part& part) {
  Session& s = S();
  const bool mine = s.pressed.get() == &part;
  const bool cancelled = mine && s.pressCancelled;
  if (mine) {
    s.pressed.Reset();
    s.pressCancelled = false;
  }
  if (cancelled) return;  // already returned when the run started
  if (Blocked(part)) return;
  PlayClip(&SoundManager::DropClip, part.transform().position());
  const bool wasDragged = part._dragged;
  EndDrag(part);
  if (!wasDragged) {  // a tap
    RefusedDrop(part);
    return;
  }
  if (part._cantMergeCount) Part::OnCantMerge.Raise(part.Type());
  bool done;
  if (part._canDeMerge) {
    done = DeMerge(part);
  } else if (part._canMerge) {
    done = Merge(part);
  } else if (MergeCell* cell = MergeCell::SelectedCell(); cell && part.MayEnterMergeZone()) {
    done = MoveIntoMergeCell(part, cell);
  } else {
    done = DropOnGrid(part);
  }
  if (!done) RefusedDrop(part);
  s.ForgetMergeTarget();
}

void PartDrag::EndDrag(Part& part) {
  Session& s = S();
  part.SetDragged(false);
  if (s.dragged.get() == &part) s.dragged.Reset();
  Part::DragState.Raise(false);
  part.SwitchColliders(true);
}

bool PartDrag::DeMerge(Part& part) {
  MergeGrid* zone = MergeGrid::Instance();
  const PartType* kind = part.Type();
  if (!zone || !kind || !kind->CanDeMerge(part.Level)) return false;
  const engine::Object* lower = LevelTemplate(*kind, part.Level - 1);
  if (!Spawnable(lower)) {
    engine::Log::Error("PartDrag: '" + kind->path() + "' has no part template at level " + std::to_string(part.Level - 1) +
                       "; '" + part.object().name() + "' is not split");
    return false;
  }
  // Checked again here: a part is never removed without both halves being made.
  if (MergeGrid::FreeCount() < (CellOf(part) ? 1 : 2)) return false;
  part.DestroyPart();
  zone->SpawnPart(*lower);
  zone->SpawnPart(*lower);
  return true;
}

bool PartDrag::Merge(Part& part) {
  Session& s = S();
  MergeGrid* zone = MergeGrid::Instance();
  MergeCell* cell = MergeCell::SelectedCell();
  Part* other = s.mergePart.get();
  // The pointer can move in the release frame: merge only with the part the last drag step
  // accepted, still in the cell under the pointer.
  if (!zone || !cell || cell != s.mergeCell.get() || !other || cell->Part() != other) return false;
  const PartType* kind = part.Type();
  const int next = part.Level + 1;
  const engine::Object* merged = LevelTemplate(*kind, next);
  if (!Spawnable(merged)) {
    engine::Log::Error("PartDrag: '" + kind->path() + "' has no part template at level " + std::to_string(next) +
                       "; '" + part.object().name() + "' is not merged");
    return false;
  }
  part.DestroyPart();
  engine::Object::Destroy(&other->object());
  Part::OnMerge.Raise(kind, next);
  zone->SpawnPartToCell(*merged, cell, true);
  return true;
}

bool PartDrag::MoveIntoMergeCell(Part& part, MergeCell* cell) {
  if (cell->Part()) return false;  // its own cell, or a part it does not merge with
  MergeCell* from = CellOf(part);
  const bool fromGrid = part.PlacedOnGrid();
  part.object().SetParent(&cell->object(), true);
  part.transform().SetLocalPosition(engine::Vec3(0));
  if (from) from->Registry(nullptr);
  cell->Registry(&part);
  if (fromGrid) Grid::UnRegistry(part.CellPosition());
  // Takes the cell and enters the merge-zone state from wherever the part came.
  part.SetCell(cell);
  part.UpdateState();
  return true;
}

bool PartDrag::DropOnGrid(Part& part) {
  if (!part._canPlace) return false;
  const engine::Vec2i target = part._prevCheckPosCell;
  if (!part.PlacedOnGrid() || target != part.CellPosition()) {
    // A saved part still waiting for this cell makes room first (or the drop is refused).
    if (!Grid::MakeRoomForDrop(target)) return false;
    if (part.PlacedOnGrid()) {
      if (!Grid::Move(part.CellPosition(), target)) return false;
    } else {
      if (!Grid::Registry(target, &part)) return false;
      if (MergeCell* from = CellOf(part)) from->Registry(nullptr);
      part.SetCurrentCell(nullptr);
      // Every part on the grid belongs to the vehicle root, which carries it at launch.
      engine::Object* root = Car::Instance() ? &Car::Instance()->object()
                                             : Grid::Instance() ? &Grid::Instance()->object() : nullptr;
      part.object().SetParent(root, true);
    }
    part._prevCheckPosCell = part.CellPosition();
  }
  part.transform().SetPosition(Grid::CellToWorld(part.CellPosition()));
  part.ChangeColor(true);
  part.UpdateState();
  Grid::UpdateNeighborStates(part.CellPosition());
  return true;
}

void PartDrag::RefusedDrop(Part& part) {
  if (MergeCell* cell = CellOf(part)) {
    part.object().SetParent(&cell->object(), true);
    part.transform().SetLocalPosition(engine::Vec3(0));
    part.ChangeColor(true);
    part.UpdateState();
  } else if (part.PlacedOnGrid()) {
    part.transform().SetPosition(Grid::CellToWorld(part.CellPosition()));
    part.ChangeColor(true);
    part._prevCheckPosCell = part.CellPosition();
    part.UpdateState();
    // Its neighbours take it back.
    Grid::UpdateNeighborStates(part.CellPosition());
  } else {
    part.ChangeColor(true);
    part.UpdateState();
  }
}

void PartDrag::Cancel() {
  Session& s = S();
  if (s.pressed) s.pressCancelled = true;
  Part* part = s.dragged.get();
  s.dragged.Reset();
  s.ForgetMergeTarget();
  if (!part || !part->_dragged) return;
  EndDrag(*part);
  RefusedDrop(*part);
}

void PartDrag::FreePlace(Part& part) {
  if (MergeCell* cell = CellOf(part)) {
    cell->Registry(nullptr);
    part.SetCurrentCell(nullptr);
  } else if (part.PlacedOnGrid() && Grid::PartAt(part.CellPosition()) == &part) {
    Grid::UnRegistry(part.CellPosition());
  }
}
