/*
 * Writes stored keys as an earlier session would have left them, builds a scene, runs the grid's
 * restore and checks where parts and preset boxes end up. Load(true) is a restart, which returns
 * parts to their grid cells where it can; Load(false) is a fresh start, which offers them to the
 * merge zone first and seats the rest after the boxes. Boxes are observed through a probe subclass
 * that logs its set-up calls. The remaining tests feed damaged lists, missing levels and full
 * zones, and check that stored parts are not lost and later saves still work.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "ConstructionFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/foundation/SaveHelper.h"
#include "game/vehicle/parts/GridPart.h"
#include "game/vehicle/parts/MainPart.h"
#include "game/vehicle/parts/WheelPart.h"
#include "tests/support/StoredValuesInput.h"
#include "tests/support/TestData.h"

using engine::Object;
using engine::Preferences;
using engine::Vec2i;

namespace {

// A preset box that records what its blueprint set-up was given and the first random draw it
// makes, so the seeding is visible.
struct ProbeRecord {
  int id;
  Vec2i cell;
  std::string child;
  uint32_t draw;
};
// Shared by the whole file and not owned by a scene, so it is cleared in SetUp and again wherever
// a test restores more than once and checks the boxes.
std::vector<ProbeRecord> probes;

class ProbeBox : public MainPart {
 public:
  // Records the cell the box has at this moment, so the expected lists hold only if the restore
  // places a box before setting it up. The draw is taken after the base call, so the seeding test
  // also needs the base set-up to use up no random numbers.
  void Initialize(int id, const BoxPartType* partType, engine::Object* child, bool useStar) override {
    MainPart::Initialize(id, partType, child, useStar);
    probes.push_back({id, CellPosition(), child ? child->name() : "", engine::Random::Next()});
  }
};

class SaveRestore : public ConstructionFixture {
 protected:
  void SetUp() override {
    probes.clear();
    frame = MakeKind<GridPart>("Frame", 3);
    wheel = MakeKind<WheelPart>("Wheel", 2);
    // Set before a scene is built, so that boxes made by a restore are probes and report to the
    // list.
    boxTemplate = MakePreset<ProbeBox>("Box");
  }
  void StoreGridC(const std::string& text) { Preferences::SetString("GridC", text); }
  // The restored cells of the player's parts and the merge zone's content, by kind.
  std::vector<std::string> MergeContent() const {
    std::vector<std::string> out;
    // Kind and level are joined, so "test/Wheel1" is a wheel at level 1. An empty cell gives "-",
    // which keeps positions equal to cell indices.
    for (const auto& c : MergeGrid::Cells()) out.push_back(c->Part() ? Kind(c->Part()) + std::to_string(c->Part()->Level) : "-");
    return out;
  }
  // The order is that of the set-up calls, so comparing this list checks the sequence as well as
  // the cells.
  std::vector<Vec2i> BoxCells() const {
    std::vector<Vec2i> out;
    for (const ProbeRecord& r : probes) out.push_back(r.cell);
    return out;
  }
  PartType* frame = nullptr;
  PartType* wheel = nullptr;
};

TEST_F(SaveRestore, TheCellCodecRestoresOnlyKnownKindsAtPossibleLevels) {
  BuildScene(0, 3, 2, 0);
  struct Case {
    const char* name;  // nullptr: key missing
    int level;
    bool restored;
    const char* logged;
  };
  // Valid frame levels are 0 to 2, and names are matched with case. An empty or missing name is an
  // ordinary empty cell and logs nothing, while an unknown name or impossible level logs one line.
  const Case cases[] = {
      {"test/Frame", 2, true, nullptr},
      {"test/Frame", 0, true, nullptr},
      {"test/Frame", 7, false, "outside the 3 templates"},
      {"test/Frame", -1, false, "outside the 3 templates"},
      {"test/frame", 0, false, "not in the catalogue"},
      {"test/Gone", 0, false, "not in the catalogue"},
      {"", 0, false, nullptr},
      {nullptr, 0, false, nullptr},
  };
  for (const Case& c : cases) {
    // Wipes the previous case, otherwise the missing-key case would still find an old name.
    Preferences::DeleteAll();
    if (c.name) {
      Preferences::SetString("Grid(3, 1)", c.name);
      Preferences::SetInt("LevelGrid(3, 1)", c.level);
    }
    engine::LogCapture log;
    Object* tpl = SaveManager::Load("Grid(3, 1)");
    EXPECT_EQ(tpl != nullptr, c.restored) << (c.name ? c.name : "<missing>") << " " << c.level;
    if (c.restored) {
      // Load hands back the catalogue's own template, not a copy of it; making the part is left to
      // the caller.
      EXPECT_EQ(tpl, Template(frame, c.level));
    }
    if (c.logged) {
      EXPECT_EQ(log.Count(c.logged), 1) << log.Joined();
    } else {
      EXPECT_EQ(log.lines().size(), 0u) << log.Joined();
    }
  }
  // A level stored as text is outside input too: level 0 is read, with the store's own line.
  Preferences::SetString("Grid(3, 1)", "test/Wheel");
  Preferences::SetString("LevelGrid(3, 1)", "one");
  EXPECT_EQ(SaveManager::Load("Grid(3, 1)"), Template(wheel, 0));
}

TEST_F(SaveRestore, ARestartReturnsZonePartsAndSendsTheOthersToTheMergeZone) {
  StoreCell("Grid(0, 0)", frame, 1);
  StoreCell("Grid(5, 0)", wheel, 1);
  StoreGridC(R"({"Data":[{"x":0,"y":0},{"x":5,"y":0}]})");
  BuildScene(3, 5, 1, 0);  // zone columns -2 … 2, row 0
  int globalSaves = 0;
  Grid::OnUpdateState.Add([&] { ++globalSaves; });
  // (0, 0) lies inside the zone and keeps its frame. (5, 0) is past column 2, so its wheel goes to
  // the first merge cell, and its grid cell drops out of the list.
  Grid::Load(true);
  EXPECT_EQ(globalSaves, 1) << "a restore saves once, at its end";
  ASSERT_EQ(Kind(Grid::PartAt({0, 0})), "test/Frame");
  EXPECT_EQ(Grid::PartAt({0, 0})->Level, 1);
  EXPECT_EQ(MergeContent(), (std::vector<std::string>{"test/Wheel1", "-", "-"}));
  EXPECT_EQ(Text("MergeCell0"), "test/Wheel");
  EXPECT_EQ(Text("GridC"), R"({"Data":[{"x":0,"y":0}]})");
  EXPECT_EQ(Preferences::GetInt("SavedMainLevel", -9), 4);
  EXPECT_FALSE(Grid::Loading());
}

TEST_F(SaveRestore, AFreshStartFillsTheMergeZoneThenReturnsHeldPartsAfterTheBoxes) {
  StoreCell("Grid(1, 0)", frame, 0);
  StoreCell("Grid(-1, 0)", wheel, 0);
  StoreGridC(R"({"Data":[{"x":1,"y":0},{"x":-1,"y":0}]})");
  BuildScene(1, 3, 2, 1);  // one box, at (-1, 0)
  Grid::Load(false);
  // The frame is listed first and takes the single merge cell; the wheel finds it full and is held
  // back until the box is placed.
  EXPECT_EQ(MergeContent(), (std::vector<std::string>{"test/Frame0"}));
  // (-1, 0) is a box's default cell: the held wheel goes to the first free cell, top row first.
  ASSERT_NE(Grid::PartAt({-1, 0}), nullptr);
  EXPECT_EQ(Grid::PartAt({-1, 0})->Type(), nullptr);
  EXPECT_EQ(Kind(Grid::PartAt({-1, 1})), "test/Wheel");
  EXPECT_EQ(Text("Grid(-1, 1)"), "test/Wheel");
  // The frame is now stored under a merge cell, so its old grid cell is no longer listed.
  EXPECT_EQ(Text("GridC"), R"({"Data":[{"x":-1,"y":1}]})");
}

TEST_F(SaveRestore, AHeldPartReturnsToItsOwnCellWhenFreeAndInsideTheZone) {
  StoreCell("Grid(1, 0)", frame, 0);
  StoreCell("Grid(1, 1)", wheel, 1);
  StoreCell("Grid(4, 1)", frame, 2);
  StoreGridC(R"({"Data":[{"x":1,"y":0},{"x":1,"y":1},{"x":4,"y":1}]})");
  // Six boxes fill rows 0 and -1, leaving row 1 as the free part of the zone. The frame listed
  // first takes the merge cell, so the other two parts compete for that row.
  BuildScene(1, 3, 2, 6);
  Grid::Load(false);
  EXPECT_EQ(MergeContent(), (std::vector<std::string>{"test/Frame0"}));
  EXPECT_EQ(Kind(Grid::PartAt({1, 1})), "test/Wheel");
  // (4, 1) lies outside this level's zone: it takes the first free zone cell instead.
  EXPECT_EQ(Grid::PartAt({4, 1}), nullptr);
  ASSERT_EQ(Kind(Grid::PartAt({-1, 1})), "test/Frame");
  EXPECT_EQ(Grid::PartAt({-1, 1})->Level, 2);
}

TEST_F(SaveRestore, APartWithNoPlaceAnywhereStaysStoredForALaterRestore) {
  // A 1 × 1 zone taken by its box, no merge zone: the saved frame cannot be placed.
  StoreCell("Grid(0, 0)", frame, 1);
  StoreGridC(R"({"Data":[{"x":0,"y":0}]})");
  BuildScene(0, 1, 1, 1);
  engine::LogCapture log;
  Grid::Load(false);
  EXPECT_EQ(log.Count("kept stored for a later restore"), 1) << log.Joined();
  // The box stands on (0, 0) while the key still describes the waiting frame, so the key and the
  // registry disagree on purpose. Clearing the key here would lose the player's part.
  EXPECT_EQ(Text("Grid(0, 0)"), "test/Frame");
  EXPECT_EQ(Text("GridC"), R"({"Data":[{"x":0,"y":0}]})");
  EXPECT_EQ(Grid::UnplacedCells(), (std::vector<Vec2i>{{0, 0}}));
  // Moving the box away keeps the waiting part's key.
  ASSERT_TRUE(Grid::Move({0, 0}, {0, 1}));
  EXPECT_EQ(Text("Grid(0, 0)"), "test/Frame");
  // The next restore, with room in the merge zone, finds it a place.
  Grid::ResetStatics();
  probes.clear();
  BuildMergeZone(2);
  Grid::Load(false);
  EXPECT_EQ(MergeContent(), (std::vector<std::string>{"test/Frame1", "-"}));
  EXPECT_TRUE(Grid::UnplacedCells().empty());
}

TEST_F(SaveRestore, A3x2BlueprintAtLevel4TakesItsDefaultCellsWithSeededSetUps) {
  BuildScene(2, 3, 2, 6, 4);
  Grid::Load(false);
  // Boxes go column by column from the left, row 0 before row -1. The top row stays free, as the
  // loop below confirms.
  EXPECT_EQ(BoxCells(), (std::vector<Vec2i>{{-1, 0}, {-1, -1}, {0, 0}, {0, -1}, {1, 0}, {1, -1}}));
  for (int x = -1; x <= 1; ++x) EXPECT_EQ(Grid::PartAt({x, 1}), nullptr);
  for (const ProbeRecord& r : probes) {
    // Repeats the seeding and compares first draws: entry 3 must have drawn the first number after
    // seed 403. A seed shared by all entries, or one set once before the loop, would fail this.
    engine::Random::InitState(static_cast<uint32_t>(r.id + 400));
    EXPECT_EQ(r.draw, engine::Random::Next()) << "entry " << r.id << " is seeded with " << r.id + 400;
  }
  EXPECT_EQ(Text("MainParts"),
            R"({"Data":[{"One":{"x":-1,"y":0},"Two":0},{"One":{"x":-1,"y":-1},"Two":1},{"One":{"x":0,"y":0},"Two":2},)"
            R"({"One":{"x":0,"y":-1},"Two":3},{"One":{"x":1,"y":0},"Two":4},{"One":{"x":1,"y":-1},"Two":5}]})");
  EXPECT_EQ(Text("GridC"), "");
  EXPECT_FALSE(Grid::PartPlaced());
}

TEST_F(SaveRestore, ASavedLayoutForThisLevelPutsEachBoxAtItsSavedCell) {
  // The saved level must equal the scene's level, 4 here, for the layout to be used.
  Preferences::SetInt("SavedMainLevel", 4);
  Preferences::SetString("MainParts", R"({"Data":[{"One":{"x":1,"y":1},"Two":2},{"One":{"x":-1,"y":1},"Two":0}]})");
  BuildScene(0, 3, 2, 3, 4);
  Grid::Load(false);
  ASSERT_EQ(probes.size(), 3u);
  // The set-ups follow the saved list, so id 2 comes before id 0, and ids without a saved cell
  // come after them.
  EXPECT_EQ(probes[0].id, 2);
  EXPECT_EQ(probes[0].cell, Vec2i(1, 1));
  EXPECT_EQ(probes[1].id, 0);
  EXPECT_EQ(probes[1].cell, Vec2i(-1, 1));
  // Entry 1 has no saved cell (an edited store): it still comes, at its default cell.
  EXPECT_EQ(probes[2].id, 1);
  EXPECT_EQ(probes[2].cell, Vec2i(-1, -1));
}

TEST_F(SaveRestore, ALayoutSavedForAnotherLevelIsNotUsed) {
  Preferences::SetInt("SavedMainLevel", 3);
  Preferences::SetString("MainParts", R"({"Data":[{"One":{"x":1,"y":1},"Two":0}]})");
  BuildScene(0, 3, 2, 1, 4);
  Grid::Load(false);
  // The saved cell was (1, 1); landing on the default (-1, 0) shows that the layout of level 3 was
  // passed over at level 4.
  EXPECT_EQ(BoxCells(), (std::vector<Vec2i>{{-1, 0}}));
}

TEST_F(SaveRestore, MalformedStoredListsRestoreWhatTheyCanAndNeverStopLaterSaves) {
  struct Case {
    const char* gridC;
    const char* mainParts;
    int savedLevel;
    std::vector<Vec2i> boxes;
    const char* logged;
  };
  // A damaged list is dropped and the box takes its default cell (-1, 0). A bad id drops that
  // entry alone: after -3, box 0 still gets its saved (0, 1). When an id is listed twice the first
  // entry wins, giving (1, 1) and not (0, 1).
  const Case cases[] = {
      {"not json", "", 4, {{-1, 0}}, "GridC"},
      {R"({"Data":[{"x":1}]})", "", 4, {{-1, 0}}, "GridC"},
      {"", "{\"Data\":7}", 4, {{-1, 0}}, "MainParts"},
      {"", R"({"Data":[{"One":{"x":1,"y":1},"Two":-3},{"One":{"x":0,"y":1},"Two":0}]})", 4, {{0, 1}}, "preset box -3"},
      {"", R"({"Data":[{"One":{"x":1,"y":1},"Two":9}]})", 4, {{-1, 0}}, "preset box 9"},
      {"", R"({"Data":[{"One":{"x":1,"y":1},"Two":0},{"One":{"x":0,"y":1},"Two":0}]})", 4, {{1, 1}}, "twice"},
  };
  for (const Case& c : cases) {
    // Storage, the statics of both containers and the probe list all outlive a case, so all of
    // them are cleared before the next scene.
    Preferences::DeleteAll();
    Grid::ResetStatics();
    MergeGrid::ResetStatics();
    probes.clear();
    Preferences::SetString("GridC", c.gridC);
    Preferences::SetString("MainParts", c.mainParts);
    Preferences::SetInt("SavedMainLevel", c.savedLevel);
    BuildScene(1, 3, 2, 1, 4);
    engine::LogCapture log;
    Grid::Load(false);
    EXPECT_TRUE(log.Contains(c.logged)) << c.gridC << " | " << c.mainParts << "\n" << log.Joined();
    EXPECT_EQ(BoxCells(), c.boxes) << c.gridC << " | " << c.mainParts;
    // A restore that gave up halfway with this flag still set would fail here, before the save
    // check below.
    EXPECT_FALSE(Grid::Loading());
    // The next change is saved as usual.
    Part* p = Grid::PlacePartToCell({1, 1}, *Template(frame, 0), false);
    // In the last case the box itself sits on (1, 1), so the part goes to (1, 0) instead.
    if (!p) p = Grid::PlacePartToCell({1, 0}, *Template(frame, 0), false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Text(Grid::CellKey(p->CellPosition())), "test/Frame");
    EXPECT_NE(Text("GridC"), "");
    // The loop builds a scene per case, so the old one is removed at once. The level is checked
    // for null before its object is taken.
    for (Object* o : {gridObject, level ? &level->object() : nullptr, zoneParent})
      if (o) Object::DestroyImmediate(o);
  }
}

TEST_F(SaveRestore, AStoredCellFarOutsideAnyGridIsRefusedWithOneLineNamingTheKey) {
  // A box saved at x = 2147483647: its neighbour lookup would overflow.
  EXPECT_EQ(StoreValuesFromInput(ReadTestData("hostile/construction-mainparts-intmax.txt")), 0);
  // Confirms that the input file set the level, since a layout for another level would be ignored
  // and the bound would go untested.
  ASSERT_EQ(Preferences::GetInt("SavedMainLevel"), 4);
  BuildScene(0, 3, 2, 1, 4);
  {
    engine::LogCapture log;
    Grid::Load(false);
    EXPECT_EQ(log.Count("MainParts"), 1) << log.Joined();
    EXPECT_EQ(log.Count("stored list \"MainParts\" is malformed (element 0 holds a cell beyond 1048576"), 1) << log.Joined();
    EXPECT_EQ(BoxCells(), (std::vector<Vec2i>{{-1, 0}})) << "the box comes at its default cell";
  }
  // The same bound holds for the player's cells, at the edge and one past it.
  const int edge = SaveHelper::kMaxCellCoordinate;
  struct Case {
    Vec2i cell;
    bool kept;
  };
  // The lowest int has no positive counterpart, so a check that negated the value before comparing
  // would overflow on it.
  for (const Case& c : {Case{{edge, -edge}, true}, Case{{edge + 1, 0}, false}, Case{{0, -edge - 1}, false},
                        Case{{std::numeric_limits<int>::min(), 0}, false}}) {
    SCOPED_TRACE(Grid::CellText(c.cell));
    // Saving applies no bound of its own; the refusal comes from Load. Each case overwrites the
    // key, so nothing carries over.
    SaveHelper::Save(std::vector<Vec2i>{c.cell}, "GridC");
    std::vector<Vec2i> cells;
    engine::LogCapture log;
    EXPECT_EQ(SaveHelper::Load(cells, "GridC"), c.kept);
    // A refused list leaves the output empty, so a caller cannot pick up part of it.
    EXPECT_EQ(cells.size(), c.kept ? 1u : 0u);
    EXPECT_EQ(log.Count("\"GridC\""), c.kept ? 0 : 1) << log.Joined();
  }
}

TEST_F(SaveRestore, AListedCellIsRestoredOnceAndTheRestoreEventsCount) {
  StoreCell("Grid(0, 0)", frame, 0);
  StoreCell("MergeCell1", wheel, 1);
  StoreGridC(R"({"Data":[{"x":0,"y":0},{"x":0,"y":0}]})");
  int cellUpdates = 0, added = 0, merged = 0;
  // Both listeners are added before BuildScene because the merge cells restore while the scene is
  // built.
  MergeCell::OnUpdateState.Add([&] { ++cellUpdates; });
  MergeGrid::OnAddPart.Add([&](Part*, bool m) {
    ++added;
    merged += m;
  });
  BuildScene(2, 3, 2, 0);
  // The merge zone restored its stored cell at its creation: two cell events, one added part.
  EXPECT_EQ(cellUpdates, 2);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(merged, 0);
  engine::LogCapture log;
  Grid::Load(true);
  EXPECT_EQ(log.Count("twice"), 1);
  // The second listing of (0, 0) is skipped with a log line, and the list saved afterwards names
  // the cell once.
  EXPECT_EQ(Grid::Parts().size(), 1u);
  EXPECT_EQ(Text("GridC"), R"({"Data":[{"x":0,"y":0}]})");
  EXPECT_EQ(MergeContent(), (std::vector<std::string>{"-", "test/Wheel1"}));
}

TEST_F(SaveRestore, RestoringWithoutALevelChangesNothingAndLeavesSavesOn) {
  StoreGridC(R"({"Data":[{"x":0,"y":0}]})");
  BuildScene(0, 3, 2, 0);
  // Reset after the scene is built, so the grid exists and the level is the one thing it lacks.
  GameManager::CurrentLevel.Reset();
  engine::LogCapture log;
  Grid::Load(false);
  EXPECT_EQ(log.Count("no current level"), 1);
  // The registry is still empty at this point, so a save here would replace the list with empty
  // text and lose the player's cells.
  EXPECT_EQ(Text("GridC"), R"({"Data":[{"x":0,"y":0}]})");
  EXPECT_FALSE(Grid::Loading());
}

TEST_F(SaveRestore, TheGridRestoresWhenTheLevelIsLoaded) {
  StoreCell("Grid(0, 0)", frame, 0);
  StoreGridC(R"({"Data":[{"x":0,"y":0}]})");
  BuildScene(0, 3, 2, 0);
  // Goes through the event instead of calling Load, which checks that the grid subscribed to it
  // and that the event leads to a fresh start.
  GameManager::OnLevelLoaded.Raise();
  // A fresh start without a merge zone: the part is held back and returns to its cell.
  EXPECT_EQ(Kind(Grid::PartAt({0, 0})), "test/Frame");
}

}  // namespace

namespace {

TEST_F(SaveRestore, AGridTornDownWithoutTheFlowManagerLeavesNoRestoreBehind) {
  BuildScene(0, 3, 2, 0);
  // Destroys the grid alone. If its subscription to the level event outlived it, the raise below
  // would reach a dead object or start a second restore.
  Object::DestroyImmediate(gridObject);
  Object* second = Object::Create("Grid2");
  // The save component goes onto the object before the grid does.
  second->AddComponent<SaveManager>();
  second->AddComponent<Grid>();
  int saves = 0;
  Grid::OnUpdateState.Add([&] { ++saves; });
  GameManager::OnLevelLoaded.Raise();
  EXPECT_EQ(saves, 1) << "one restore, by the current grid";
}

}  // namespace

namespace {

TEST_F(SaveRestore, ARestartWithAFullMergeZoneGivesAnOutOfZonePartAFreeZoneCell) {
  // The wheel fills the one merge cell before the restore begins, so the part from (7, 0) cannot
  // go there.
  StoreCell("MergeCell0", wheel, 0);
  StoreCell("Grid(7, 0)", frame, 1);
  StoreGridC(R"({"Data":[{"x":7,"y":0}]})");
  BuildScene(1, 3, 2, 1);  // one box at (-1, 0): rows 1, 0 and -1 all have free cells
  engine::LogCapture log;
  Grid::Load(true);
  EXPECT_EQ(Kind(Grid::PartAt({-1, 1})), "test/Frame") << "top row first, left to right";
  EXPECT_EQ(Text("Grid(-1, 1)"), "test/Frame");
  // The level has to travel with the kind to the new key; a lost level would read as 0 or as the
  // default -9.
  EXPECT_EQ(Preferences::GetInt("LevelGrid(-1, 1)", -9), 1);
  EXPECT_EQ(Text("GridC"), R"({"Data":[{"x":-1,"y":1}]})");
  EXPECT_EQ(log.Count("placed at (-1, 1)"), 1) << log.Joined();
}

}  // namespace

namespace {

TEST_F(SaveRestore, RefreshingNeighboursDuringARestoreDoesNothing) {
  StoreCell("Grid(0, 0)", frame, 0);
  StoreCell("Grid(1, 0)", frame, 0);
  StoreGridC(R"({"Data":[{"x":0,"y":0},{"x":1,"y":0}]})");
  BuildScene(0, 3, 2, 0);
  // Marks the span in which a refresh is requested. Adding this bool to the counter leaves out
  // state updates that parts make for other reasons.
  bool refreshing = false;
  int refreshed = 0;
  Grid::OnAddPart.Add([&](Part* part, bool) {
    // A part gets its listener as it is added, so when the part at (1, 0) arrives, the one at (0,
    // 0) is already listening and would be counted if the refresh went through.
    part->OnEndUpdateState.Add(part, nullptr, [&] { refreshed += refreshing; });
    refreshing = true;
    Grid::UpdateNeighborStates(part->CellPosition());
    refreshing = false;
  });
  Grid::Load(true);
  ASSERT_EQ(Grid::Parts().size(), 2u);
  EXPECT_EQ(refreshed, 0);
  refreshing = true;
  // The same call as during the restore, now with the restore finished: it reaches (0, 0), the one
  // occupied neighbour of (1, 0).
  Grid::UpdateNeighborStates({1, 0});
  EXPECT_EQ(refreshed, 1) << "after the restore the neighbour at (0, 0) is refreshed";
}

}  // namespace

namespace {

TEST_F(SaveRestore, ARestartLetsPresetBoxesTakeTheirCellsBeforeAWaitingPart) {
  // A saved frame waits under (0, 0), where the saved layout puts preset box 0.
  struct Case {
    int width, height;
    Vec2i frameAt;  // none: it keeps waiting under its key
    const char* logged;
  };
  // In the 3 by 2 zone the displaced frame moves to the first free cell, top row first. In the 1
  // by 1 zone the box uses up the only cell and there is no merge zone, so the frame stays stored
  // under (0, 0).
  const Case cases[] = {
      {3, 2, {-1, 1}, "placed at (-1, 1)"},
      {1, 1, Part::kUnplacedCell, "kept stored for a later restore"},
  };
  for (const Case& c : cases) {
    Preferences::DeleteAll();
    Grid::ResetStatics();
    probes.clear();
    StoreCell("Grid(0, 0)", frame, 1);
    StoreGridC(R"({"Data":[{"x":0,"y":0}]})");
    Preferences::SetInt("SavedMainLevel", 4);
    Preferences::SetString("MainParts", R"({"Data":[{"One":{"x":0,"y":0},"Two":0}]})");
    BuildScene(0, c.width, c.height, 1);
    engine::LogCapture log;
    Grid::Load(true);
    ASSERT_EQ(BoxCells(), (std::vector<Vec2i>{{0, 0}})) << c.width << "x" << c.height << "\n" << log.Joined();
    EXPECT_EQ(log.Count(c.logged), 1) << log.Joined();
    // Restoring the frame first would take (0, 0) from the box; this guards against a line saying
    // that something could not be placed.
    EXPECT_EQ(log.Count("not placed"), 0) << log.Joined();
    if (c.frameAt != Part::kUnplacedCell) {
      EXPECT_EQ(Kind(Grid::PartAt(c.frameAt)), "test/Frame");
      // The frame was stored at level 1, so reaching another cell must not reset its level.
      EXPECT_EQ(Grid::PartAt(c.frameAt)->Level, 1);
      EXPECT_TRUE(Grid::UnplacedCells().empty());
    } else {
      EXPECT_EQ(Grid::UnplacedCells(), (std::vector<Vec2i>{{0, 0}}));
      // The box occupies this cell, yet the key still names the frame, so a later restore can try
      // again.
      EXPECT_EQ(Text("Grid(0, 0)"), "test/Frame");
      EXPECT_EQ(Text("GridC"), R"({"Data":[{"x":0,"y":0}]})");
    }
    // These scenes have no merge zone, so the grid and the level are what has to go before the
    // next case.
    for (Object* o : {gridObject, &level->object()}) Object::DestroyImmediate(o);
  }
}

}  // namespace
