/*
 * Runs the merge zone: OnCreate collects the cells below this object and has each one reload its
 * stored part. Restored, split and merged parts all pass through SpawnPartToCell, which registers
 * the part with its cell and so saves it. The static queries read the current instance's cells and
 * see an empty list when there is no zone.
 */
#include "game/vehicle/construction/MergeGrid.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/parts/Part.h"

namespace {
const std::vector<engine::Ref<MergeCell>> kNoCells;
}

const std::vector<engine::Ref<MergeCell>>& MergeGrid::Cells() {
  MergeGrid* zone = _instance.get();
  return zone ? zone->_cells : kNoCells;
}

int MergeGrid::FreeCount() {
  int free = 0;
  for (const auto& c : Cells())
    if (c && !c->Part()) ++free;
  return free;
}

MergeCell* MergeGrid::FirstFreeCell() {
  for (const auto& c : Cells())
    if (c && !c->Part()) return c.get();
  return nullptr;
}

Part* MergeGrid::FindPartByType(const PartType* partType) {
  for (const auto& c : Cells())
    if (c && c->Part() && c->Part()->Type() == partType) return c->Part();
  return nullptr;
}

void MergeGrid::ResetStatics() {
  _instance.Reset();
  OnAddPart.Clear();
}

void MergeGrid::OnCreate() {
  // Has to precede the Load calls, since MergeCell::Load reaches the zone through Instance() and
  // would restore nothing without it.
  _instance = this;
  _cells.clear();
  for (MergeCell* c : object().GetComponentsInChildren<MergeCell>(true)) _cells.emplace_back(c);
  // The list position becomes the cell's id, so the third cell reads "MergeCell2"; reordering the
  // cells would hand stored parts to different cells.
  for (size_t i = 0; i < _cells.size(); ++i)
    if (_cells[i]) _cells[i]->Load(static_cast<int>(i));
  if (!_listensGameStart) {
    _listensGameStart = true;
    GameManager::OnGameStart.Add(this, &MergeGrid::OnGameStart);
  }
}

void MergeGrid::OnTeardown() {
  if (_instance.get() == this) _instance.Reset();
}

Part* MergeGrid::SpawnPart(const engine::Object& tpl) {
  MergeCell* cell = FirstFreeCell();
  if (!cell) return nullptr;
  return SpawnPartToCell(tpl, cell, false);
}

// An occupied cell is not refused: Registry replaces its reference, so the caller has to deal with
// the old part, as a merge does.
Part* MergeGrid::SpawnPartToCell(const engine::Object& tpl, MergeCell* cell, bool merged) {
  if (!cell) return nullptr;
  engine::Object* obj = engine::Object::Instantiate(tpl);
  Part* part = obj->GetComponent<Part>();
  // A part without a kind could not be stored in the cell and would vanish at the next reload.
  if (!part || !part->Type()) {
    engine::Log::Error("MergeGrid: template '" + tpl.name() + "' is not a part with a kind; removed");
    engine::Object::DestroyImmediate(obj);
    return nullptr;
  }
  obj->SetParent(&cell->object(), true);
  obj->transform().SetLocalPosition(engine::Vec3(0));
  cell->Registry(part);
  part->SetCell(cell);
  // Raised last, so listeners find the part already placed, registered and linked to its cell.
  OnAddPart.Raise(part, merged);
  return part;
}

void MergeGrid::OnGameStart() {
  // Hiding the zone switches its parts off, so they leave the part counts.
  engine::Object* parent = object().parent();
  (parent ? parent : &object())->SetActive(false);
}

void MergeGrid::Register() { engine::Kind<MergeGrid>("MergeGrid"); }
