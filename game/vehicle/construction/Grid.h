#pragma once
// The construction grid: the class-wide registry from grid cell to part. Every part standing on
// the grid is in it and nothing else is; every change of it also writes the stored construction.
// Cell (x, y) stands at world (x · cellSize, y · cellSize, 0).
//
// Parts read the registry through the `ConstructionSite` the grid installs at registration.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Part;
class Level;

/// Registry order: top row first, each row left to right. It fixes the order of the stored
/// "GridC" list and thereby which saved parts reach the merge zone first on a fresh start.
struct GridCellOrder {
  bool operator()(const engine::Vec2i& a, const engine::Vec2i& b) const {
    return a.y != b.y ? a.y > b.y : a.x < b.x;
  }
};

class Grid : public engine::Component {
 public:
  using Registry_t = std::map<engine::Vec2i, engine::Ref<Part>, GridCellOrder>;

  /// Raised after every global save of the construction.
  static inline engine::Event<> OnUpdateState;
  /// Raised when the grid creates a part in a cell (part, merged).
  static inline engine::Event<Part*, bool> OnAddPart;

  // --- Designer fields ---
  /// Edge of a cell in world units.
  float cellSize = 1;
  /// Default template of a preset box.
  engine::Ref<engine::Object> mainPart;
  /// Decorations a preset box with a random look draws from.
  std::vector<engine::Ref<engine::Object>> childStuff;

  /// The current grid (none before the first one or once it is destroyed).
  static Grid* Instance() { return _instance.get(); }
  /// The current grid's cell size (1 without a grid).
  static float CellSize() { return _instance ? _instance->cellSize : 1.0f; }
  static engine::Vec3 CellToWorld(engine::Vec2i cell) {
    return {static_cast<float>(cell.x) * CellSize(), static_cast<float>(cell.y) * CellSize(), 0.0f};
  }
  /// Cell → part. A handle that reads none counts as a free cell.
  static const Registry_t& Parts() { return _parts; }
  /// The live part at `cell`, or none.
  static Part* PartAt(engine::Vec2i cell) {
    auto it = _parts.find(cell);
    return it == _parts.end() ? nullptr : it->second.get();
  }
  /// True while the stored construction is being restored.
  static bool Loading() { return _load; }

  /// At least one registered part is not a blueprint part.
  static bool PartPlaced();
  /// Registers `part` at the free cell `position`; an occupied cell is refused (false, one line).
  static bool Registry(engine::Vec2i position, Part* part);
  static void UnRegistry(engine::Vec2i position);
  /// Moves the part at `prevPos` to the free cell `newPos`; false, one line, when it cannot.
  static bool Move(engine::Vec2i prevPos, engine::Vec2i newPos);
  /// Re-orients the four neighbours of `updatePos` (nothing during a restore).
  static void UpdateNeighborStates(engine::Vec2i updatePos);
  /// Creates a part from `tpl` in the free cell `cell`; none, one line, when the cell is taken.
  static Part* PlacePartToCell(engine::Vec2i cell, const engine::Object& tpl, bool merged);
  /// Writes "GridC", "SavedMainLevel" and "MainParts", then raises `OnUpdateState`.
  static void SaveGlobal();
  /// Restores the stored construction for the current level (heard on `OnLevelLoaded`).
  static void Load();
  /// The same with the restart flag given.
  static void Load(bool restarted);
  /// A blueprint part: one the level's blueprint placed (`ICompositePart` without a kind).
  static bool IsBlueprintPart(const Part* part);
  /// "(x, y)" in the invariant culture.
  static std::string CellText(engine::Vec2i cell);
  /// "Grid(x, y)".
  static std::string CellKey(engine::Vec2i cell) { return "Grid" + CellText(cell); }
  /// Cells whose saved part found no place at the last restore; listed in "GridC" until one does.
  static const std::vector<engine::Vec2i>& UnplacedCells() { return _unplaced; }
  /// Before a part is dropped on `cell`: a saved part still waiting for that cell goes to the
  /// first free cell of the build zone, else the first free merge cell (one line either way).
  /// False, with one line, when it finds neither: the drop is refused.
  static bool MakeRoomForDrop(engine::Vec2i cell);
  /// Back to the state of a new process, the drag in progress included (tests, tools).
  static void ResetStatics();

  int ExecutionOrder() const override { return -10; }
  void OnCreate() override;
  void OnTeardown() override;

  /// Registers the kind and installs the grid as the parts' construction site.
  static void Register();

 private:
  static void StoreCell(engine::Vec2i cell, const Part* part);
  static void DropUnplaced(engine::Vec2i cell);
  static void StoreEmpty(engine::Vec2i cell);

  static inline Registry_t _parts;
  static inline engine::Ref<Grid> _instance;
  static inline bool _load = false;
  static inline std::vector<engine::Vec2i> _unplaced;
};
