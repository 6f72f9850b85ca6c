#pragma once
// The merge zone: the ordered storage cells beside the grid. A cell's index (its place in tree
// order) names its stored keys.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class MergeCell;
class Part;
class PartType;

class MergeGrid : public engine::Component {
 public:
  /// Raised when a part is created in a merge cell (part, merged).
  static inline engine::Event<Part*, bool> OnAddPart;

  /// The current merge zone (none before the first or once it is destroyed).
  static MergeGrid* Instance() { return _instance.get(); }
  /// The cells of the current zone in index order (empty without a zone).
  static const std::vector<engine::Ref<MergeCell>>& Cells();
  /// The cells without a part.
  static int FreeCount();
  /// The part of the first cell holding a part of `partType`.
  static Part* FindPartByType(const PartType* partType);
  /// The first cell without a part, or none.
  static MergeCell* FirstFreeCell();

  /// Creates a part from `tpl` in the first free cell; none when every cell is taken.
  Part* SpawnPart(const engine::Object& tpl);
  /// Creates a part from `tpl` in `cell`.
  Part* SpawnPartToCell(const engine::Object& tpl, MergeCell* cell, bool merged);

  /// Back to the state of a new process (tests, tools).
  static void ResetStatics();

  int ExecutionOrder() const override { return -1; }
  void OnCreate() override;
  void OnTeardown() override;

  static void Register();

 private:
  void OnGameStart();

  static inline engine::Ref<MergeGrid> _instance;
  std::vector<engine::Ref<MergeCell>> _cells;
  bool _listensGameStart = false;
};
