#pragma once
// One storage cell of the merge zone: remembers its part and stores it under its own key.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

class Part;

class MergeCell : public engine::Component, public engine::PointerHandler {
 public:
  /// The cell under the pointer (none once that cell is destroyed).
  static MergeCell* SelectedCell() { return _selectedCell.get(); }
  static void SetSelectedCell(MergeCell* cell) { _selectedCell = cell; }
  /// Raised whenever a cell's part changes and after a cell restored its part.
  static inline engine::Event<> OnUpdateState;

  MergeCell() = default;
  MergeCell(const MergeCell& other) : engine::Component(other) {}

  /// The part stored in the cell, or none.
  ::Part* Part() const { return _part.get(); }
  int Id() const { return _id; }
  /// Sets the cell's part (none empties it), raises `OnUpdateState` and stores the cell.
  void Registry(::Part* part);
  /// Writes the cell's key: the kind and level of its part, or the empty text.
  void Save();
  /// Takes index `id` and restores the part stored under it.
  void Load(int id);
  /// "MergeCell" + index.
  static std::string Key(int id) { return "MergeCell" + std::to_string(id); }

  void OnPointerOver() override;
  void OnPointerExit() override;
  void OnDisable() override;

  static void Register();

 private:
  static inline engine::Ref<MergeCell> _selectedCell;
  engine::Ref<::Part> _part;
  int _id = 0;
};
