#include "game/vehicle/construction/Grid.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/foundation/ArrayExtensions.h"
#include "game/levels/Level.h"
#include "game/foundation/DirectionConversion.h"
#include "game/foundation/SaveHelper.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/construction/PartDrag.h"
#include "game/vehicle/construction/SaveManager.h"
#include "game/vehicle/parts/ICompositePart.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/Blueprint.h"
#include "game/vehicle/parts/ConstructionSite.h"

std::string Grid::CellText(engine::Vec2i cell) {
  // std::to_string formats integers the same in every locale: a minus sign, no separators.
  return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

bool Grid::IsBlueprintPart(const Part* part) {
  // A part with a kind belongs to the player even when its class can also stand in a blueprint
  // (the umbrella): it is stored under its cell and counts as placed.
  return part && !part->Type() && dynamic_cast<const ICompositePart*>(part) != nullptr;
}

void Grid::ResetStatics() {
  _parts.clear();
  _instance.Reset();
  _load = false;
  _unplaced.clear();
  OnUpdateState.Clear();
  OnAddPart.Clear();
  PartDrag::ResetStatics();
}

namespace {
const int kLoadListener = 0;
const int kCancelDragListener = 0;
}

void Grid::OnCreate() {
  _instance = this;
  // A restore cut short in an earlier scene must not keep the saves switched off.
  _load = false;
  // Owned by this grid: a scene torn down without its flow manager (which clears the event)
  // must not leave a second restore behind for the next grid.
  GameManager::OnLevelLoaded.Add(this, &kLoadListener, [] { Grid::Load(); });
  // A drag still in progress when the run starts goes back where it stood. The grid is set up
  // before the vehicle root and the parts, so this runs before anything moves or joins at launch.
  GameManager::OnGameStart.Add(this, &kCancelDragListener, [] { PartDrag::Cancel(); });
}

void Grid::OnTeardown() { _parts.clear(); }

bool Grid::PartPlaced() {
  for (const auto& [cell, ref] : _parts)
    if (const Part* p = ref.get(); p && !IsBlueprintPart(p)) return true;
  return false;
}

void Grid::StoreCell(engine::Vec2i cell, const Part* part) {
  SaveManager::Save(CellKey(cell), part);
  DropUnplaced(cell);
}

void Grid::DropUnplaced(engine::Vec2i cell) {
  auto it = std::find(_unplaced.begin(), _unplaced.end(), cell);
  if (it == _unplaced.end()) return;
  // The key of a saved part still waiting for a place was just overwritten.
  engine::Log::Warning("Grid: the saved part waiting under " + CellKey(cell) + " was replaced by a new one");
  _unplaced.erase(it);
}

bool Grid::Registry(engine::Vec2i position, Part* part) {
  if (!part) return false;
  if (Part* other = PartAt(position); other && other != part) {
    engine::Log::Error("Grid: cell " + CellText(position) + " already holds '" + other->object().name() +
                       "'; registering '" + part->object().name() + "' there refused");
    return false;
  }
  _parts[position] = part;
  part->Init(position);
  if (_load || !part->Type()) return true;
  StoreCell(position, part);
  SaveGlobal();
  return true;
}

void Grid::StoreEmpty(engine::Vec2i cell) {
  // The key of a saved part still waiting for a place is kept: emptying it would lose that part.
  if (std::find(_unplaced.begin(), _unplaced.end(), cell) != _unplaced.end()) return;
  SaveManager::Save(CellKey(cell), nullptr);
}

void Grid::UnRegistry(engine::Vec2i position) {
  _parts.erase(position);
  StoreEmpty(position);
  SaveGlobal();
}

bool Grid::Move(engine::Vec2i prevPos, engine::Vec2i newPos) {
  Part* part = PartAt(prevPos);
  if (!part || prevPos == newPos || PartAt(newPos)) {
    engine::Log::Error("Grid: move from " + CellText(prevPos) + " to " + CellText(newPos) + " refused (" +
                       (!part ? "no part there" : prevPos == newPos ? "same cell" : "target taken") + ")");
    return false;
  }
  _parts[newPos] = part;
  _parts.erase(prevPos);
  part->Init(newPos);
  StoreEmpty(prevPos);
  if (part->Type()) StoreCell(newPos, part);
  SaveGlobal();
  return true;
}

void Grid::UpdateNeighborStates(engine::Vec2i updatePos) {
  if (_load) return;
  for (const engine::Vec2i& offset : DirectionConversion::Offsets)
    if (Part* p = PartAt(updatePos + offset)) p->UpdateState();
}

namespace {
// Parts without a kind never go into the merge zone; a template that says they may is told once.
void WarnMergeWithoutKind(const engine::Object& tpl, const Part& part) {
  static std::vector<std::string> told;
  if (part.Type() || !part.canPlaceToMerge) return;
  if (std::find(told.begin(), told.end(), tpl.name()) != told.end()) return;
  told.push_back(tpl.name());
  engine::Log::Warning("Grid: template '" + tpl.name() +
                       "' has no part kind but canPlaceToMerge set; it never goes into the merge zone");
}
}  // namespace

Part* Grid::PlacePartToCell(engine::Vec2i cell, const engine::Object& tpl, bool merged) {
  if (Part* other = PartAt(cell)) {
    engine::Log::Error("Grid: cell " + CellText(cell) + " already holds '" + other->object().name() + "'; '" + tpl.name() +
                       "' not created");
    return nullptr;
  }
  engine::Object* obj = engine::Object::Instantiate(tpl);
  Part* part = obj->GetComponent<Part>();
  if (!part) {
    engine::Log::Error("Grid: template '" + tpl.name() + "' has no part; removed");
    engine::Object::DestroyImmediate(obj);
    return nullptr;
  }
  WarnMergeWithoutKind(tpl, *part);
  if (Grid* grid = _instance.get()) obj->SetParent(&grid->object(), true);
  obj->transform().SetPosition(CellToWorld(cell));
  Registry(cell, part);
  part->UpdateState();
  OnAddPart.Raise(part, merged);
  return part;
}

void Grid::SaveGlobal() {
  std::vector<engine::Vec2i> cells;
  std::vector<SaveHelper::DataPair<engine::Vec2i, int>> mainParts;
  cells.reserve(_parts.size() + _unplaced.size());
  for (const auto& [cell, ref] : _parts) {
    const Part* p = ref.get();
    if (!p) continue;
    if (IsBlueprintPart(p)) mainParts.push_back({cell, dynamic_cast<const ICompositePart*>(p)->IdMainPart()});
    else cells.push_back(cell);
  }
  // Saved parts that found no place stay listed, so a later restore tries again.
  for (const engine::Vec2i& c : _unplaced)
    if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
  SaveHelper::Save(cells, SaveManager::kGridCells);
  engine::Preferences::SetInt(SaveManager::kSavedMainLevel, GameManager::CurrentLevelID);
  std::stable_sort(mainParts.begin(), mainParts.end(), [](const auto& a, const auto& b) { return a.Two < b.Two; });
  SaveHelper::Save(mainParts, SaveManager::kMainParts);
  OnUpdateState.Raise();
}

// --- Restore ---

namespace {
// Clears the restore flag on every way out of the restore.
struct LoadFlag {
  bool& flag;
  explicit LoadFlag(bool& f) : flag(f) { flag = true; }
  ~LoadFlag() { flag = false; }
  LoadFlag(const LoadFlag&) = delete;
  LoadFlag& operator=(const LoadFlag&) = delete;
};

struct Zone {
  int minX, maxX, minY, maxY;
  bool Contains(engine::Vec2i c) const { return minX <= c.x && c.x < maxX && minY <= c.y && c.y < maxY; }
};

Zone ZoneOf(const Level& level) {
  auto [minX, maxX] = level.MinMaxXZone();
  auto [minY, maxY] = level.MinMaxYZone();
  return {minX, maxX, minY, maxY};
}

// The first free cell of the zone other than `except`: top row first, each row left to right.
bool FirstFreeZoneCell(const Zone& zone, engine::Vec2i& out, std::optional<engine::Vec2i> except = std::nullopt) {
  for (int y = zone.maxY - 1; y >= zone.minY; --y)
    for (int x = zone.minX; x < zone.maxX; ++x)
      if (engine::Vec2i c{x, y}; c != except && !Grid::PartAt(c)) {
        out = c;
        return true;
      }
  return false;
}

void PlaceBlueprintPart(const Zone& zone, const MainPartType& entry, int id, engine::Vec2i cell) {
  Grid* grid = Grid::Instance();
  const engine::Object* tpl = entry.OverrideDefaultTemplate() ? entry.OverrideDefaultTemplate().get()
                                                               : (grid ? grid->mainPart.get() : nullptr);
  if (!tpl) {
    engine::Log::Error("Grid: blueprint entry " + std::to_string(id) + " has no template and the grid no mainPart");
    return;
  }
  if (Grid::PartAt(cell)) {
    engine::Vec2i free;
    if (!FirstFreeZoneCell(zone, free)) {
      engine::Log::Error("Grid: preset box " + std::to_string(id) + " finds its cell " + Grid::CellText(cell) +
                         " taken and no free cell in the build zone; not placed");
      return;
    }
    engine::Log::Warning("Grid: preset box " + std::to_string(id) + " finds its cell " + Grid::CellText(cell) +
                         " taken; placed at " + Grid::CellText(free));
    cell = free;
  }
  Part* part = Grid::PlacePartToCell(cell, *tpl, false);
  if (!part) return;
  engine::Random::InitState(static_cast<uint32_t>(id + GameManager::CurrentLevelID * 100));
  engine::Ref<engine::Object> child;
  if (entry.UseRandom()) {
    if (grid && !grid->childStuff.empty()) child = ArrayExtensions::Random(grid->childStuff);
  } else {
    child = entry.ChildThings();
  }
  if (auto* composite = dynamic_cast<ICompositePart*>(part))
    composite->Initialize(id, entry.BoxPartType().get(), child.get(), entry.UseForStar());
  else
    engine::Log::Error("Grid: blueprint template '" + tpl->name() + "' is not a preset part");
}

// Entry `i`'s default cell: column-major from the zone's left column, each column from the row
// minY + Height - 1 downwards.
bool DefaultCell(const Blueprint& bp, const Zone& zone, int i, engine::Vec2i& out) {
  auto cr = bp.ColumnAndRow(i);
  if (!cr) return false;
  out = {zone.minX + cr->x, zone.minY + bp.Height - 1 - cr->y};
  return true;
}

// Where each preset box goes: its saved cell when the layout was saved for this level, otherwise
// (and for a box the saved layout misses) its default cell. Known before the player's parts are
// placed, so that none of them takes a box's cell.
std::vector<std::pair<int, engine::Vec2i>> PlanBlueprint(const Blueprint& bp, const Zone& zone) {
  std::vector<std::pair<int, engine::Vec2i>> plan;
  const int count = static_cast<int>(bp.Parts.size());
  std::vector<bool> placed(static_cast<size_t>(count), false);
  bool useDefaults = engine::Preferences::GetInt(SaveManager::kSavedMainLevel, -1) != GameManager::CurrentLevelID;
  if (!useDefaults) {
    std::vector<SaveHelper::DataPair<engine::Vec2i, int>> pairs;
    if (SaveHelper::Load(pairs, SaveManager::kMainParts)) {
      for (const auto& [cell, id] : pairs) {
        if (id < 0 || id >= count || !bp.Parts[static_cast<size_t>(id)]) {
          engine::Log::Warning("Grid: 'MainParts' names preset box " + std::to_string(id) +
                               ", which the blueprint has not; skipped");
          continue;
        }
        if (placed[static_cast<size_t>(id)]) {
          engine::Log::Warning("Grid: 'MainParts' lists preset box " + std::to_string(id) + " twice; skipped");
          continue;
        }
        placed[static_cast<size_t>(id)] = true;
        plan.emplace_back(id, cell);
      }
    } else {
      useDefaults = true;  // unreadable layout: the boxes still come, at their default cells
    }
  }
  // Without a saved layout every box goes to its default cell; with one, a box missing from it
  // (an edited store, a changed blueprint) still comes there rather than vanishing.
  for (int i = 0; i < count; ++i) {
    if (placed[static_cast<size_t>(i)] || !bp.Parts[static_cast<size_t>(i)]) continue;
    if (!useDefaults)
      engine::Log::Warning("Grid: 'MainParts' has no cell for preset box " + std::to_string(i) + "; placed at its default cell");
    engine::Vec2i cell;
    if (DefaultCell(bp, zone, i, cell)) plan.emplace_back(i, cell);
  }
  return plan;
}

bool IsPlannedBoxCell(const std::vector<std::pair<int, engine::Vec2i>>& plan, engine::Vec2i cell) {
  return std::any_of(plan.begin(), plan.end(), [&](const auto& entry) { return entry.second == cell; });
}
}  // namespace

void Grid::Load() { Load(GameManager::GameRestarted()); }

void Grid::Load(bool restarted) {
  Level* level = GameManager::CurrentLevel.get();
  if (!level) {
    engine::Log::Error("Grid: no current level; the stored construction is not restored");
    return;
  }
  {
    LoadFlag flag(_load);
    const Zone zone = ZoneOf(*level);
    std::vector<engine::Vec2i> cells;
    SaveHelper::Load(cells, SaveManager::kGridCells);  // unreadable: logged, nothing listed
    _unplaced.clear();
    MergeGrid* mergeZone = MergeGrid::Instance();
    const Blueprint* bp = level->Blueprint.get();
    const auto plan = bp ? PlanBlueprint(*bp, zone) : std::vector<std::pair<int, engine::Vec2i>>{};
    std::vector<engine::Vec2i> listed, held, homeless;
    for (const engine::Vec2i& c : cells) {
      if (std::find(listed.begin(), listed.end(), c) != listed.end()) {
        engine::Log::Warning("Grid: 'GridC' lists cell " + CellText(c) + " twice; restored once");
        continue;
      }
      listed.push_back(c);
      engine::Object* tpl = SaveManager::Load(CellKey(c));
      if (!tpl) continue;
      if (restarted) {
        // A saved part waiting for a cell that a preset box holds comes after the boxes, so the
        // box keeps its cell and the part takes another.
        if (zone.Contains(c) && IsPlannedBoxCell(plan, c)) held.push_back(c);
        else if (zone.Contains(c) && !PartAt(c)) PlacePartToCell(c, *tpl, false);
        else if (!zone.Contains(c) && mergeZone && MergeGrid::FreeCount() > 0) mergeZone->SpawnPart(*tpl);
        else homeless.push_back(c);
      } else {
        if (mergeZone && MergeGrid::FreeCount() > 0) mergeZone->SpawnPart(*tpl);
        else held.push_back(c);
      }
    }
    for (const auto& [id, cell] : plan) PlaceBlueprintPart(zone, *bp->Parts[static_cast<size_t>(id)], id, cell);
    for (const engine::Vec2i& c : held) {
      if (!zone.Contains(c) || PartAt(c)) {
        homeless.push_back(c);
        continue;
      }
      if (engine::Object* tpl = SaveManager::Load(CellKey(c))) PlacePartToCell(c, *tpl, false);
    }
    // Saved parts that lost their cell: the first free zone cell, else the first free merge
    // cell, else they wait under their own key for a later restore.
    for (const engine::Vec2i& c : homeless) {
      engine::Object* tpl = SaveManager::Load(CellKey(c));
      if (!tpl) continue;
      engine::Vec2i free;
      if (FirstFreeZoneCell(zone, free)) {
        if (Part* p = PlacePartToCell(free, *tpl, false)) {
          SaveManager::Save(CellKey(free), p);
          engine::Log::Warning("Grid: the saved part of " + CellText(c) + " had no place there; placed at " + CellText(free));
          continue;
        }
      }
      if (mergeZone && MergeGrid::FreeCount() > 0 && mergeZone->SpawnPart(*tpl)) {
        engine::Log::Warning("Grid: the saved part of " + CellText(c) + " had no place on the grid; put in the merge zone");
        continue;
      }
      _unplaced.push_back(c);
      engine::Log::Warning("Grid: the saved part of " + CellText(c) +
                           " found no free cell on the grid or in the merge zone; kept stored for a later restore");
    }
    std::vector<Part*> registered;
    registered.reserve(_parts.size());
    for (const auto& [cell, ref] : _parts)
      if (Part* p = ref.get()) registered.push_back(p);
    for (Part* p : registered) p->UpdateState();
  }
  SaveGlobal();
}

bool Grid::MakeRoomForDrop(engine::Vec2i cell) {
  auto waiting = std::find(_unplaced.begin(), _unplaced.end(), cell);
  if (waiting == _unplaced.end()) return true;
  engine::Object* tpl = SaveManager::Load(CellKey(cell));
  if (!tpl) {
    _unplaced.erase(waiting);  // nothing restorable is waiting there any more
    return true;
  }
  const Level* level = GameManager::CurrentLevel.get();
  engine::Vec2i free{};
  const bool found = level && FirstFreeZoneCell(ZoneOf(*level), free, cell);
  MergeGrid* mergeZone = MergeGrid::Instance();
  if (!found && !(mergeZone && MergeGrid::FreeCount() > 0)) {
    engine::Log::Warning("Grid: a part dropped on " + CellText(cell) + " would take the cell the saved part under " +
                         CellKey(cell) + " waits for, and there is no free cell for that part; drop refused");
    return false;
  }
  // The waiting part leaves the cell first, so its key is emptied and it is no longer listed there.
  _unplaced.erase(waiting);
  SaveManager::Save(CellKey(cell), nullptr);
  if (found) {
    PlacePartToCell(free, *tpl, false);
    engine::Log::Warning("Grid: the saved part waiting under " + CellKey(cell) + " makes room for a drop; placed at " +
                         CellText(free));
  } else {
    mergeZone->SpawnPart(*tpl);
    engine::Log::Warning("Grid: the saved part waiting under " + CellKey(cell) +
                         " makes room for a drop; put in the merge zone");
  }
  return true;
}

namespace {
// The grid as the parts see it: its registry and the hovered merge cell; and the drag, which
// changes the registry and the merge zone.
class GridSite final : public ConstructionSite {
 public:
  Part* PartAt(engine::Vec2i cell) const override { return Grid::PartAt(cell); }
  bool MergeCellHovered() const override { return MergeCell::SelectedCell() != nullptr; }
  void PartPressed(Part& part) override { PartDrag::Press(part); }
  void PartDragStep(Part& part) override { PartDrag::Step(part); }
  void PartReleased(Part& part) override { PartDrag::Release(part); }
  void FreePlace(Part& part) override { PartDrag::FreePlace(part); }
};
GridSite gSite;
}  // namespace

void Grid::Register() {
  ConstructionSite::Install(&gSite);
  engine::Kind<Grid>("Grid")
      .Field("cellSize", &Grid::cellSize)
      .Field("mainPart", &Grid::mainPart)
      .Field("childStuff", &Grid::childStuff);
}
