/*
 * Keeps a cell's part in step with its stored record: Registry raises the shared event and saves
 * at once, while Load spawns through the merge zone, which calls back into Registry.
 */
#include "game/vehicle/construction/MergeCell.h"

#include "engine/data/Registry.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/construction/SaveManager.h"
#include "game/vehicle/parts/Part.h"

void MergeCell::Registry(::Part* part) {
  _part = part;
  OnUpdateState.Raise();
  Save();
}

void MergeCell::Save() { SaveManager::Save(Key(_id), _part.get()); }

void MergeCell::Load(int id) {
  // Set first, because the spawn below ends in Save(), which builds its key from _id.
  _id = id;
  engine::Object* tpl = SaveManager::Load(Key(id));
  if (!tpl) return;
  if (MergeGrid* zone = MergeGrid::Instance()) {
    zone->SpawnPartToCell(*tpl, this, false);
    OnUpdateState.Raise();
  }
}

void MergeCell::OnPointerOver() { _selectedCell = this; }

void MergeCell::OnPointerExit() {
  if (_selectedCell.get() == this) _selectedCell.Reset();
}

void MergeCell::OnDisable() {
  if (_selectedCell.get() == this) _selectedCell.Reset();
}

void MergeCell::Register() { engine::Kind<MergeCell>("MergeCell"); }
