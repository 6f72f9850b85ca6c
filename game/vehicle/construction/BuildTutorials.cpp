/*
 * Runs the build screen's teaching steps. StartTutor finds the part to teach, aims the hand,
 * subscribes to an event and limits dragging to that part; Check then runs on each event until the
 * wanted state is reached, and ends the step. A step that cannot find its parts logs a warning and
 * changes nothing. The hand and the drag limit are shared by all steps, so the order in which a
 * step lifts the limit and raises its end event matters to the step that follows.
 */
#include "game/vehicle/construction/BuildTutorials.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Registry.h"
#include "game/flow/ui/TutorialHand.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/parts/Part.h"

namespace {

void HideHand() {
  // A scene may have no hand; the step then runs without the pointer.
  if (TutorialHand* hand = TutorialHand::Instance.get()) hand->Hide();
}

void ShowMove(engine::Object& from, engine::Object& to) {
  if (TutorialHand* hand = TutorialHand::Instance.get()) hand->ShowMove(&from, &to);
}

/// The target point: an empty child of the step named "Target" at the cell's world position.
engine::Object* MakeTarget(engine::Component& step, engine::Vec2i cell) {
  engine::Object* target = engine::Object::Create("Target", &step.object());
  target->transform().SetPosition(Grid::CellToWorld(cell));
  return target;
}

void MissingPart(const engine::Component& step, const std::string& what) {
  engine::Log::Warning(step.kindName() + " on '" + step.object().name() + "': " + what + "; the step does not start");
}

}  // namespace

// --- Merge step ---

void MergeTutor::StartTutor() {
  const PartType* type = partType.get();
  // With no partType set, `first` stays null and the step stops at the check below.
  Part* first = type ? MergeGrid::FindPartByType(type) : nullptr;
  Part* second = nullptr;
  for (const auto& cell : MergeGrid::Cells()) {
    Part* p = cell ? cell->Part() : nullptr;
    if (p && p != first && p->Type() == type) {
      second = p;
      break;
    }
  }
  if (!first || !second) return MissingPart(*this, "the merge zone holds no two parts of its kind");
  // The result to wait for is relative to this part: if it is at level 2, Check waits for a level
  // 3 part of the kind.
  _level = first->Level;
  ShowMove(first->object(), second->object());
  // Starting again while waiting aims the hand anew and renews the drag limit, but must not
  // subscribe a second time.
  if (!_waiting) MergeGrid::OnAddPart.Add(this, &MergeTutor::Check);
  _waiting = true;
  Part::SetCanMovePart(first);
}

void MergeTutor::Check(Part* part, bool) {
  // The flag is ignored: a part of the right kind and level ends the step however it came into the
  // zone.
  if (!part || part->Type() != partType.get() || part->Level != _level + 1) return;
  Part::SetCanMovePart(nullptr);
  MergeGrid::OnAddPart.Remove(this, &MergeTutor::Check);
  // The limit, the subscription and this flag are all settled before the event is raised, so a
  // handler may start the next step, or this one again, and its limit and subscription stay.
  _waiting = false;
  OnEndTutor.Invoke();
}

// Hides the hand only. The drag limit and the subscription stay, so the step can still be
// completed.
void MergeTutor::Hide() { HideHand(); }

void MergeTutor::OnTeardown() {
  if (_waiting) MergeGrid::OnAddPart.Remove(this, &MergeTutor::Check);
  _waiting = false;
}

// --- The move steps ---

void PartMoveStep::Begin(Part& part, engine::Vec2i cell) {
  // Drops the part of an earlier start first; _part remembers only one, so the old subscription
  // could not be found again once it is overwritten.
  Unsubscribe();
  _part = &part;
  // Made on the first start and kept, so restarting does not pile up "Target" children.
  if (!_targetTransform) _targetTransform = MakeTarget(*this, cell);
  ShowMove(part.object(), *_targetTransform);
  part.OnEndUpdateState.Add(this, &PartMoveStep::Check);
  Part::SetCanMovePart(&part);
}

void PartMoveStep::Unsubscribe() {
  if (Part* part = _part.get()) part->OnEndUpdateState.Remove(this, &PartMoveStep::Check);
  // With the part forgotten, a second call does nothing, so teardown after a finished step is
  // harmless.
  _part.Reset();
}

void PartMoveStep::Hide() { HideHand(); }

void MoveGridPartTutor::StartTutor() {
  Part* part = Grid::PartAt(partCell);
  // Returns before Begin, so a start that fails leaves an earlier, still waiting one as it was.
  if (!part) return MissingPart(*this, "no part stands in " + Grid::CellText(partCell));
  Begin(*part, targetCell);
}

void MoveGridPartTutor::Check() {
  Part* part = _part.get();
  // The part refreshes for other reasons too, such as landing in a different cell; the step simply
  // goes on waiting then.
  if (!part || part->CellPosition() != targetCell) return;
  Part::SetCanMovePart(nullptr);
  Unsubscribe();
  OnEndTutor.Invoke();
}

void MovePartTutor::StartTutor() {
  Part* part = partType ? MergeGrid::FindPartByType(partType.get()) : nullptr;
  if (!part) return MissingPart(*this, "the merge zone holds no part of its kind");
  _boostTransform = &part->object();
  Begin(*part, targetPos);
}

void MovePartTutor::Check() {
  Part* part = _part.get();
  if (!part || part->CellPosition() != targetPos) return;
  // Done before the event, so a handler that makes the part refresh cannot end the step twice.
  Unsubscribe();
  OnEndMove.Invoke();
  Part::SetCanMovePart(nullptr);
}

// --- Companions ---

void CantMergeMessage::OnCreate() { Part::OnCantMerge.Add(this, &CantMergeMessage::Check); }

void CantMergeMessage::OnTeardown() { Part::OnCantMerge.Remove(this, &CantMergeMessage::Check); }

void CantMergeMessage::Check(const PartType* type) {
  // An unset partType matches nothing, because a null type is refused first.
  if (type && type == partType.get()) OnShow.Invoke();
}

void BlockAllParts::Block(bool block) { Part::SetBlock(block); }

// --- Registration ---

void MergeTutor::Register() {
  engine::Kind<MergeTutor>("MergeTutor")
      .Field("partType", &MergeTutor::partType)
      .Field("OnEndTutor", &MergeTutor::OnEndTutor)
      .Operation("StartTutor", &MergeTutor::StartTutor)
      .Operation("Hide", &MergeTutor::Hide);
}

void MoveGridPartTutor::Register() {
  // Hide belongs to the abstract base, which registers no kind, so each move step has to list it
  // for itself.
  engine::Kind<MoveGridPartTutor>("MoveGridPartTutor")
      .Field("partCell", &MoveGridPartTutor::partCell)
      .Field("targetCell", &MoveGridPartTutor::targetCell)
      .Field("OnEndTutor", &MoveGridPartTutor::OnEndTutor)
      .Operation("StartTutor", &MoveGridPartTutor::StartTutor)
      .Operation("Hide", &PartMoveStep::Hide);
}

void MovePartTutor::Register() {
  engine::Kind<MovePartTutor>("MovePartTutor")
      .Field("partType", &MovePartTutor::partType)
      .Field("targetPos", &MovePartTutor::targetPos)
      .Field("OnEndMove", &MovePartTutor::OnEndMove)
      .Operation("StartTutor", &MovePartTutor::StartTutor)
      .Operation("Hide", &PartMoveStep::Hide);
}

void CantMergeMessage::Register() {
  engine::Kind<CantMergeMessage>("CantMergeMessage")
      .Field("partType", &CantMergeMessage::partType)
      .Field("OnShow", &CantMergeMessage::OnShow);
}

void BlockAllParts::Register() { engine::Kind<BlockAllParts>("BlockAllParts").Operation("Block", &BlockAllParts::Block); }

void RegisterBuildTutorials() {
  MergeTutor::Register();
  MoveGridPartTutor::Register();
  MovePartTutor::Register();
  CantMergeMessage::Register();
  BlockAllParts::Register();
}
