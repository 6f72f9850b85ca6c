// Dragging, dropping, merging and splitting parts on the real build screen, played with a scripted
// pointer: every drop decision, what it stores, the highlight, the events and the faults the drag
// must not have.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "BuildScreenFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/SoundManager.h"
#include "game/foundation/SoundUtils.h"
#include "game/vehicle/construction/PartDrag.h"
#include "game/vehicle/parts/Car.h"

using engine::Object;
using engine::Vec2;
using engine::Vec2i;
using engine::Vec3;

namespace {

// A place the pointer goes to.
struct Where {
  // Only the field that goes with kind is read: cell for GridCell, index for MergeSlot, world for
  // WorldPoint. DeMergeArea needs none of them.
  enum Kind { GridCell, MergeSlot, DeMergeArea, WorldPoint } kind = GridCell;
  Vec2i cell{0};
  int index = 0;
  Vec3 world{0};
  // The prefixes g and m are those of the Layout() strings, so a trace such as "m0" can be matched
  // directly with an expected entry such as "m0=Frame1".
  std::string Name() const {
    switch (kind) {
      case GridCell: return "g" + Grid::CellText(cell);
      case MergeSlot: return "m" + std::to_string(index);
      case DeMergeArea: return "de-merge";
      default: return "world";
    }
  }
};
// These four helpers fill Where by position (kind, cell, index, world), so a change in the order
// of its fields must be carried over here.
Where G(int x, int y) { return {Where::GridCell, {x, y}, 0, {}}; }
Where M(int i) { return {Where::MergeSlot, {}, i, {}}; }
Where DeMerge() { return {Where::DeMergeArea, {}, 0, {}}; }
Where World(float x, float y) { return {Where::WorldPoint, {}, 0, {x, y, 0}}; }

// One part to set up: kind is the short name ("Frame"), not the stored path that kFrame holds, and
// level counts from 0.
struct Placed {
  Where where;
  const char* kind;
  int level;
};

// Adds to the build screen a way to name places instead of screen points, and a record of the drag
// events, so that a case can be written as one row of a table.
class Drag : public BuildScreenFixture {
 protected:
  // Tables hold a Where and not a screen point because several of them are built before their case
  // calls Open(). The point is worked out only when the scene stands.
  Vec2 Screen(const Where& w) const {
    switch (w.kind) {
      case Where::GridCell: return AtCell(w.cell);
      case Where::MergeSlot: return AtMerge(w.index);
      case Where::DeMergeArea: return AtDeMerge();
      default: return At(w.world);
    }
  }
  // The de-merge area and a world point hold no part, so both give nullptr, the same answer as an
  // empty cell.
  Part* PartAt(const Where& w) const {
    return w.kind == Where::GridCell ? Grid::PartAt(w.cell) : w.kind == Where::MergeSlot ? Cell(w.index)->Part() : nullptr;
  }
  // Parts are made in the order given. The ASSERT inside returns from this helper only; the
  // calling test records the failure and runs on.
  void Place(const std::vector<Placed>& parts) {
    for (const Placed& p : parts) {
      Part* made = p.where.kind == Where::GridCell ? PutOn(p.where.cell, p.kind, p.level) : SpawnIn(p.where.index, p.kind, p.level);
      ASSERT_NE(made, nullptr) << p.where.Name();
    }
    Step();  // the merge-zone parts ease to their size
  }
  // All points are worked out before the press, from the scene as it is then. The last entry is
  // where the part is released; the earlier ones are only passed over, which matters because the
  // drag remembers the last grid cell it tested.
  void DragPath(const Where& from, const std::vector<Where>& path) {
    std::vector<Vec2> points;
    for (const Where& w : path) points.push_back(Screen(w));
    DragThrough(Screen(from), points);
  }
  // Counts of the class-wide drag events.
  void Listen() {
    // Handlers are added, not replaced, so a second call without clearing them would record each
    // event twice. The loops that listen once per case call Part::ResetStatics() in between. The
    // level reported is the new one: two frames of level 0 give "parts/types/Frame 1".
    Part::OnMerge.Add([this](const PartType* kind, int level) { merges.push_back(kind->path() + " " + std::to_string(level)); });
    Part::OnCantMerge.Add([this](const PartType*) { ++cantMerges; });
    Part::DragState.Add([this](bool on) { dragStates.push_back(on); });
  }
  // These records belong to the test object and outlive a reopened scene, so a loop that checks
  // them has to clear them itself between cases.
  std::vector<std::string> merges;
  int cantMerges = 0;
  std::vector<bool> dragStates;
};

// The kind paths as they are stored under a cell key; the set-up tables use the short names
// instead.
const char* kFrame = "parts/types/Frame";
const char* kWheel = "parts/types/Wheel";
const char* kRocket = "parts/types/Rocket";

// --- The cell under the pointer ---

TEST_F(Drag, TheTestedCellIsThePointerOverTheCellSizeRoundedHalfToEven) {
  // With a cell size of 1 the division changes nothing, so the expected column is simply the
  // rounded x.
  Open(false, [] { Grid::Instance()->cellSize = 1; });
  Part* part = SpawnIn(0, "Rocket", 0);
  ASSERT_NE(part, nullptr);
  struct Case {
    float x;
    int column;
  };
  // Row 2 lies above the merge cells, so every point is a grid test.
  const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {0.49f, 0}, {-2.5f, -2}, {-3.5f, -4}, {1.5f, 2}, {0.5f, 0}};
  // One press serves all the points: the part stays in the hand for the whole loop and each move
  // tests a new cell.
  pointer->Press(AtMerge(0));
  for (const Case& c : cases) {
    pointer->MoveTo(At({c.x, 2.0f, 0}));
    const Vec3 at = part->transform().position();
    EXPECT_NEAR(at.x, c.x, 1e-5f) << "the part follows the pointer on z = 0";
    EXPECT_NEAR(at.y, 2.0f, 1e-5f);
    EXPECT_NEAR(at.z, 0.0f, 1e-5f);
    // The halves tell this rounding from others: 2.5 gives 2 and 3.5 gives 4, where rounding half
    // away from zero would give 3 and 4, and -0.5 gives 0 instead of -1.
    EXPECT_EQ(part->PrevCheckPosCell(), Vec2i(c.column, 2)) << c.x;
  }
  pointer->Release();
  EXPECT_EQ(Cell(0)->Part(), part) << "no cell in row 2 is in the zone: the part goes back";
}

// --- The highlight while dragging ---

TEST_F(Drag, TheHighlightTellsWhetherTheDropWouldBeAccepted) {
  Open();
  // The dragged rocket has level 0. Cell 2 matches it in kind and level, cell 3 differs only in
  // level and cell 0 in kind, while cells 4 and 5 stay empty, so each refusal below has a single
  // cause.
  Place({{G(1, 1), "Rocket", 0}, {M(0), "Frame", 0}, {M(1), "Wheel", 0}, {M(2), "Rocket", 0}, {M(3), "Rocket", 1}});
  Part* part = Grid::PartAt({1, 1});
  struct Case {
    const char* what;
    Where over;
    engine::Vec4 colour;
  };
  // The cases run in this order within one drag, so each colour must replace the one before. The
  // last case brings the part back to its own cell, and the release after the loop therefore moves
  // nothing.
  const Case cases[] = {
      {"its own cell", G(1, 1), kAccepted},
      {"an occupied cell (the driver)", G(0, 0), kRefused},
      {"a free zone cell", G(-1, 1), kAccepted},
      {"outside the zone", G(-2, 1), kRefused},
      {"an empty merge cell", M(5), kAccepted},
      {"a merge cell of another kind", M(0), kRefused},
      {"a merge cell of another level", M(3), kRefused},
      {"a merge cell it merges with", M(2), kAccepted},
      {"the de-merge area at level 0", DeMerge(), kRefused},
      {"back on its own cell", G(1, 1), kAccepted},
  };
  pointer->Press(AtCell({1, 1}));
  for (const Case& c : cases) {
    pointer->MoveTo(Screen(c.over)).Hold(1);
    EXPECT_EQ(Highlight(part), c.colour) << c.what;
  }
  pointer->Release();
  EXPECT_EQ(Grid::PartAt({1, 1}), part);
  EXPECT_EQ(Highlight(part), kAccepted);
}

TEST_F(Drag, AMergeRefusedForTooFewPartsShowsRedAndEveryOtherCellItsOwnColour) {
  Open();
  // Wheels merge only while more than two are active.
  Place({{M(0), "Wheel", 0}, {M(1), "Wheel", 0}, {M(2), "Frame", 2}});
  Part* wheel = Cell(1)->Part();
  pointer->Press(AtMerge(1)).MoveTo(AtMerge(0)).Hold(1);
  // Kind and level match here; with just two wheels active, the count alone refuses the merge.
  EXPECT_EQ(Highlight(wheel), kRefused);
  pointer->MoveTo(AtMerge(1)).Hold(1);
  EXPECT_EQ(Highlight(wheel), kAccepted) << "its own cell";
  pointer->Release();
  // A level-2 frame over the de-merge area: accepted with two free cells, refused without.
  Part* frame = Cell(2)->Part();
  // The release carries out the split that the highlight promised, which sets up the crowded merge
  // zone needed below.
  pointer->Press(AtMerge(2)).MoveTo(AtDeMerge()).Hold(1);
  EXPECT_EQ(Highlight(frame), kAccepted);
  pointer->Release();
  // The level-2 frame has become two of level 1: one stands in its old cell 2, the other in cell
  // 3, the first free one.
  ASSERT_EQ(Layout(), (std::vector<std::string>{"m0=Wheel0", "m1=Wheel0", "m2=Frame1", "m3=Frame1"}));
  // Cells 4 and 5 were the last free ones, so all six are now taken.
  Place({{M(4), "Rocket", 1}, {M(5), "Rocket", 0}});
  // Level 1 could be split, so only the lack of room can explain the refusal that follows. At
  // level 0 the area would refuse it anyway.
  Part* rocket = PutOn({1, 1}, "Rocket", 1);
  pointer->Press(AtCell({1, 1})).MoveTo(AtDeMerge()).Hold(1);
  EXPECT_EQ(Highlight(rocket), kRefused) << "no free merge cell for the two halves";
  pointer->Release();
  EXPECT_EQ(Grid::PartAt({1, 1}), rocket);
}

// --- Every release decision and what it stores ---

struct DropCase {
  // One row is a whole drag: the parts set up, the path of the pointer, and everything that may
  // differ afterwards. Empty keys mean that the store must be exactly as it was before the press.
  const char* what;
  std::vector<Placed> setup;
  Where from;
  std::vector<Where> path;
  // Grid parts come first, then merge cells by index. The preset boxes are not listed.
  std::vector<std::string> layout;
  // Only real differences appear. A cell that is emptied has its kind key set to "" while its
  // Level key keeps the old number, so that Level key is not in the map.
  std::map<std::string, std::string> keys;  // stored keys changed by the drop
  int merges = 0;
  // Counts refusals for too few parts only. A wrong kind, a wrong level or the highest level
  // leaves it at 0.
  int cantMerges = 0;
};

TEST_F(Drag, EachReleaseDecisionChangesTheConstructionAndItsStoredKeysExactly) {
  const std::string none = "";
  // In the first row the frame of level 2 in cell 0 splits in two. MergeCell0 already names the
  // kind, so only its level changes, from 2 to 1, while cell 1 gains both keys. When the last of
  // the player's parts leaves the grid, GridC becomes an empty string and not an empty list.
  const DropCase cases[] = {
      {"de-merge from a merge cell",
       {{M(0), "Frame", 2}},
       M(0),
       {DeMerge()},
       {"m0=Frame1", "m1=Frame1"},
       {{"LevelMergeCell0", "1"}, {"MergeCell1", kFrame}, {"LevelMergeCell1", "1"}}},
      {"de-merge from the grid",
       {{G(1, 1), "Frame", 2}},
       G(1, 1),
       {DeMerge()},
       {"m0=Frame1", "m1=Frame1"},
       {{"Grid(1, 1)", none},
        {"GridC", none},
        {"MergeCell0", kFrame},
        {"LevelMergeCell0", "1"},
        {"MergeCell1", kFrame},
        {"LevelMergeCell1", "1"}}},
      {"a de-merge from the grid without room lands on the grid cell last tested",
       {{G(1, 1), "Frame", 2}, {M(0), "Rocket", 0}, {M(1), "Rocket", 0}, {M(2), "Rocket", 0}, {M(3), "Rocket", 0}, {M(4), "Rocket", 0}},
       G(1, 1),
       {G(0, 1), DeMerge()},
       {"g(0, 1)=Frame2", "m0=Rocket0", "m1=Rocket0", "m2=Rocket0", "m3=Rocket0", "m4=Rocket0"},
       {{"Grid(1, 1)", none}, {"Grid(0, 1)", kFrame}, {"LevelGrid(0, 1)", "2"}, {"GridC", R"({"Data":[{"x":0,"y":1}]})"}}},
      {"a de-merge without room and no cell tested goes back",
       {{G(1, 1), "Frame", 2}, {M(0), "Rocket", 0}, {M(1), "Rocket", 0}, {M(2), "Rocket", 0}, {M(3), "Rocket", 0}, {M(4), "Rocket", 0}},
       G(1, 1),
       {DeMerge()},
       {"g(1, 1)=Frame2", "m0=Rocket0", "m1=Rocket0", "m2=Rocket0", "m3=Rocket0", "m4=Rocket0"},
       {}},
      {"a level-0 part over the de-merge area goes back", {{M(0), "Frame", 0}}, M(0), {DeMerge()}, {"m0=Frame0"}, {}},
      {"a level-0 part over the de-merge area lands on the grid cell last tested",
       {{M(0), "Frame", 0}},
       M(0),
       {G(-1, 1), DeMerge()},
       {"g(-1, 1)=Frame0"},
       {{"MergeCell0", none}, {"Grid(-1, 1)", kFrame}, {"LevelGrid(-1, 1)", "0"}, {"GridC", R"({"Data":[{"x":-1,"y":1}]})"}}},
      {"two equal parts merge in the merge zone",
       {{M(0), "Frame", 0}, {M(1), "Frame", 0}},
       M(1),
       {M(0)},
       {"m0=Frame1"},
       {{"LevelMergeCell0", "1"}, {"MergeCell1", none}},
       1},
      {"a grid part merges into the merge zone",
       {{G(1, 1), "Frame", 1}, {M(2), "Frame", 1}},
       G(1, 1),
       {M(2)},
       {"m2=Frame2"},
       {{"Grid(1, 1)", none}, {"GridC", none}, {"LevelMergeCell2", "2"}},
       1},
      {"the highest level never merges",
       {{M(0), "Frame", 2}, {M(1), "Frame", 2}},
       M(1),
       {M(0)},
       {"m0=Frame2", "m1=Frame2"},
       {}},
      {"a drop on another kind goes back", {{G(1, 1), "Wheel", 0}, {M(0), "Frame", 0}}, G(1, 1), {M(0)}, {"g(1, 1)=Wheel0", "m0=Frame0"}, {}},
      {"a drop on another level goes back", {{M(0), "Frame", 0}, {M(1), "Frame", 1}}, M(1), {M(0)}, {"m0=Frame0", "m1=Frame1"}, {}},
      {"two wheels alone do not merge and say so",
       {{M(0), "Wheel", 0}, {M(1), "Wheel", 0}},
       M(1),
       {M(0)},
       {"m0=Wheel0", "m1=Wheel0"},
       {},
       0,
       1},
      {"the refused merge is told wherever the part is dropped",
       {{M(0), "Wheel", 0}, {M(1), "Wheel", 0}},
       M(1),
       {M(0), G(1, 1)},
       {"g(1, 1)=Wheel0", "m0=Wheel0"},
       {{"MergeCell1", none}, {"Grid(1, 1)", kWheel}, {"LevelGrid(1, 1)", "0"}, {"GridC", R"({"Data":[{"x":1,"y":1}]})"}},
       0,
       1},
      {"with a third wheel the merge goes through",
       {{M(0), "Wheel", 0}, {M(1), "Wheel", 0}, {M(2), "Wheel", 0}},
       M(1),
       {M(0)},
       {"m0=Wheel1", "m2=Wheel0"},
       {{"LevelMergeCell0", "1"}, {"MergeCell1", none}},
       1},
      {"grid to an empty merge cell",
       {{G(1, 1), "Frame", 0}},
       G(1, 1),
       {M(3)},
       {"m3=Frame0"},
       {{"Grid(1, 1)", none}, {"GridC", none}, {"MergeCell3", kFrame}, {"LevelMergeCell3", "0"}}},
      {"merge cell to another empty merge cell",
       {{M(0), "Rocket", 1}},
       M(0),
       {M(4)},
       {"m4=Rocket1"},
       {{"MergeCell0", none}, {"MergeCell4", kRocket}, {"LevelMergeCell4", "1"}}},
      {"merge cell to the grid",
       {{M(0), "Rocket", 1}},
       M(0),
       {G(0, 1)},
       {"g(0, 1)=Rocket1"},
       {{"MergeCell0", none}, {"Grid(0, 1)", kRocket}, {"LevelGrid(0, 1)", "1"}, {"GridC", R"({"Data":[{"x":0,"y":1}]})"}}},
      {"grid to grid",
       {{G(1, 1), "Rocket", 1}},
       G(1, 1),
       {G(-1, 1)},
       {"g(-1, 1)=Rocket1"},
       {{"Grid(1, 1)", none}, {"Grid(-1, 1)", kRocket}, {"LevelGrid(-1, 1)", "1"}, {"GridC", R"({"Data":[{"x":-1,"y":1}]})"}}},
      {"grid onto an occupied cell goes back", {{G(1, 1), "Rocket", 1}}, G(1, 1), {G(0, 0)}, {"g(1, 1)=Rocket1"}, {}},
      {"grid outside the zone goes back", {{G(1, 1), "Rocket", 1}}, G(1, 1), {G(-2, 1)}, {"g(1, 1)=Rocket1"}, {}},
      {"a merge-zone part over its own cell goes back", {{M(0), "Rocket", 1}}, M(0), {G(1, 1), M(0)}, {"m0=Rocket1"}, {}},
      {"a merge-zone part over a refused grid cell goes back", {{M(0), "Rocket", 1}}, M(0), {G(1, 0)}, {"m0=Rocket1"}, {}},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case, so no part of an earlier row can fill a cell or add to the number
    // of wheels.
    Open();
    Place(c.setup);
    // Listening starts after the set-up, so the counts below hold nothing but the events of the
    // drag.
    Listen();
    // Taken after Place(), which writes keys of its own; the comparison then shows the effect of
    // the drop alone.
    auto before = Stored();
    DragPath(c.from, c.path);
    Step();  // destruction at the end of the frame
    EXPECT_EQ(Layout(), c.layout);
    EXPECT_EQ(Changed(before, Stored()), c.keys);
    EXPECT_EQ(merges.size(), static_cast<size_t>(c.merges));
    EXPECT_EQ(cantMerges, c.cantMerges);
    // One start and one end for every row, whether the drop was accepted, refused or turned into a
    // merge or a split.
    EXPECT_EQ(dragStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(PartDrag::Dragged(), nullptr);
    // These two loops hold for each row: however the drop ended, a part in the merge zone rests at
    // the origin of its cell and a part on the grid exactly at the centre its cell maps to.
    for (const auto& cell : MergeGrid::Cells())
      if (Part* p = cell->Part()) {
        EXPECT_TRUE(CollidersOn(p)) << "merge-zone parts catch the pointer again";
        EXPECT_EQ(p->transform().localPosition(), Vec3(0));
      }
    for (const auto& [cell, ref] : Grid::Parts()) {
      EXPECT_EQ(ref->transform().position(), Grid::CellToWorld(cell));
      // The cell last tested must be the part's own again. If one from the drag were left over, a
      // later release without a move could act on it.
      EXPECT_EQ(ref->PrevCheckPosCell(), cell);
      EXPECT_TRUE(CollidersOn(ref.get()));
    }
    // The next case starts from an empty store, as a new player.
    merges.clear();
    cantMerges = 0;
    dragStates.clear();
    // Also ends the listening of this case, so that the next Listen() does not count events twice.
    Part::ResetStatics();
    engine::Preferences::DeleteAll();
    // DeleteAll() removes this key too. It is put back as "", the value the tables expect for a
    // grid without any of the player's parts.
    engine::Preferences::SetString("GridC", "");
  }
}

TEST_F(Drag, APartDroppedOnTheGridFromTheMergeZoneBelongsToTheVehicleRoot) {
  Open();
  Place({{M(0), "Rocket", 0}});
  Part* rocket = Cell(0)->Part();
  DragPath(M(0), {G(0, 1)});
  ASSERT_EQ(Grid::PartAt({0, 1}), rocket);
  ASSERT_NE(Car::Instance(), nullptr);
  // As a child of the car the part travels with the vehicle at launch; left under its merge cell
  // it would stay behind.
  EXPECT_EQ(rocket->object().parent(), &Car::Instance()->object());
  EXPECT_EQ(rocket->CurrentCell(), nullptr);
  EXPECT_TRUE(rocket->PlacedOnGrid());
  // Full size again on the grid, 0.8 of it in the merge zone.
  Step(60);
  EXPECT_NEAR(rocket->transform().lossyScale().x, 1.0f, 1e-3f);
  DragPath(G(0, 1), {M(2)});
  // Scale eases over several frames, so the new size can be checked only after some time has
  // passed.
  Step(60);
  EXPECT_EQ(rocket->object().parent(), &Cell(2)->object());
  EXPECT_NEAR(rocket->transform().lossyScale().x, 0.8f, 1e-3f);
  // In the merge zone the cell position is a marker and no place on the grid, so code that reads
  // it must not take it for a real cell.
  EXPECT_EQ(rocket->CellPosition(), Part::kMergeZoneCell);
}

// --- Parts without a kind ---

TEST_F(Drag, APresetBoxMovesOnlyOnTheGridAndNeverShrinks) {
  Open();
  Part* box = Grid::PartAt({-1, 0});
  ASSERT_NE(box, nullptr);
  // Having no kind is what sets a preset box apart: there is nothing to merge, split or store for
  // it.
  ASSERT_EQ(box->Type(), nullptr);
  auto before = Stored();
  struct Case {
    const char* what;
    std::vector<Where> path;
  };
  // Over a merge cell or the de-merge area it is tested on the grid cell under the pointer, which
  // lies outside the zone: it goes back, and the merge zone stays empty.
  const Case refused[] = {{"over an empty merge cell", {M(0)}},
                          {"over the de-merge area", {DeMerge()}},
                          {"over a free cell, then a merge cell", {G(-1, 1), M(0)}}};
  for (const Case& c : refused) {
    pointer->Press(AtCell({-1, 0}));
    // Twenty held frames at each place give the scale time to ease, so a box that wrongly began to
    // shrink would be clearly smaller at the check below.
    for (const Where& w : c.path) pointer->MoveTo(Screen(w)).Hold(20);
    EXPECT_NEAR(box->transform().lossyScale().x, 1.0f, 1e-3f) << c.what;
    EXPECT_EQ(Highlight(box), kRefused) << c.what;
    pointer->Release();
    EXPECT_EQ(Grid::PartAt({-1, 0}), box) << c.what;
    EXPECT_EQ(MergeGrid::FreeCount(), 6) << c.what;
  }
  // The store is compared once for all three refused drags; not even a passing visit to the free
  // cell (-1, 1) may leave a trace.
  EXPECT_TRUE(Changed(before, Stored()).empty());
  // On the grid it moves: only its old cell's key is emptied, and the layout of the boxes saved.
  DragPath(G(-1, 0), {G(-1, 1)});
  EXPECT_EQ(Grid::PartAt({-1, 1}), box);
  // In MainParts, "One" is a cell and "Two" the index of the box standing there. Only box 0 moves,
  // from (-1, 0) to (-1, 1), and the other five keep their entries. Nothing is written under the
  // new cell's key, as a box has no kind to put there, and GridC stays as it was.
  EXPECT_EQ(Changed(before, Stored()),
            (std::map<std::string, std::string>{
                {"Grid(-1, 0)", ""},
                {"MainParts",
                 R"({"Data":[{"One":{"x":-1,"y":1},"Two":0},{"One":{"x":-1,"y":-1},"Two":1},{"One":{"x":0,"y":0},"Two":2},)"
                 R"({"One":{"x":0,"y":-1},"Two":3},{"One":{"x":1,"y":0},"Two":4},{"One":{"x":1,"y":-1},"Two":5}]})"}}));
}

TEST_F(Drag, ATemplateWithoutAKindThatAllowsTheMergeZoneIsToldOnceAndStillKeptOut) {
  Open();
  // A preset box whose designer left `canPlaceToMerge` at its default.
  auto root = Object::CreateDetached("CarelessBox");
  root->AddComponent<engine::BoxCollider>();
  root->AddComponent<engine::Rigidbody>()->isKinematic = true;
  root->AddComponent<MainPart>();
  engine::LogCapture log;
  // The same template is placed twice, so one message for two parts shows that the warning is tied
  // to the template and not to each placing.
  Part* box = Grid::PlacePartToCell({1, 1}, *root, false);
  Part* second = Grid::PlacePartToCell({0, 1}, *root, false);
  ASSERT_TRUE(box && second);
  EXPECT_EQ(log.Count("'CarelessBox' has no part kind but canPlaceToMerge set"), 1) << log.Joined();
  // The flag is reported but not corrected. The part is therefore kept out of the merge zone
  // because it has no kind, even though its own setting would let it in.
  ASSERT_TRUE(box->canPlaceToMerge);
  DragPath(G(1, 1), {M(0)});
  DragPath(G(1, 1), {DeMerge()});
  EXPECT_EQ(Grid::PartAt({1, 1}), box);
  EXPECT_EQ(MergeGrid::FreeCount(), 6);
  // Parts are counted by kind, so the two boxes must not create an entry.
  EXPECT_EQ(Part::PartCounts().size(), 0u);
}

// --- Taps, blocks ---

TEST_F(Drag, ATapAfterADragLeavesThePartWhereItStands) {
  Open();
  Place({{M(0), "Rocket", 0}, {G(1, 1), "Frame", 0}});
  Listen();
  auto before = Stored();
  struct Case {
    const char* what;
    Where part;
    std::vector<Where> drag;  // tests a free grid cell, then ends where it started
  };
  const Case cases[] = {{"a merge-zone part", M(0), {G(0, 1), M(0)}}, {"a grid part", G(1, 1), {G(0, 1), G(1, 1)}}};
  for (const Case& c : cases) {
    Part* part = PartAt(c.part);
    // The path tests the free cell (0, 1) and then comes home, which would leave (0, 1) as a stale
    // target if the drag did not reset it.
    DragPath(c.part, c.drag);
    ASSERT_EQ(PartAt(c.part), part) << c.what;
    // A tap is a press and a release with no move between them, so no new cell is tested. The
    // release can only use what the last drag left, and that must be the part's own place.
    pointer->Tap(Screen(c.part));
    EXPECT_EQ(PartAt(c.part), part) << c.what;
    EXPECT_EQ(Grid::PartAt({0, 1}), nullptr) << c.what;
  }
  EXPECT_TRUE(Changed(before, Stored()).empty());
  // Each case gives true and false for the drag and one more false for the tap, which makes six
  // entries for the two cases.
  EXPECT_EQ(dragStates, (std::vector<bool>{true, false, false, true, false, false})) << "a tap only releases";
}

TEST_F(Drag, APressWhileDraggingIsBlockedMovesNothing) {
  Open();
  Place({{M(0), "Rocket", 0}, {M(1), "Frame", 0}});
  Part* rocket = Cell(0)->Part();
  Part* frame = Cell(1)->Part();
  struct Case {
    const char* what;
    std::function<void()> block;
    bool moves;
  };
  // Order matters: the last case destroys the frame that the second one names, so it has to stay
  // last. With the allowed part gone, the restriction no longer holds and the rocket may move.
  const Case cases[] = {
      {"every drag blocked", [] { Part::SetBlock(true); }, false},
      {"only another part may move", [&] { Part::SetCanMovePart(frame); }, false},
      {"the run has started", [] { GameManager::GameStarted = true; }, false},
      {"only this part may move", [&] { Part::SetCanMovePart(rocket); }, true},
      {"the part allowed alone is gone", [&] { Part::SetCanMovePart(frame); Object::DestroyImmediate(&frame->object()); }, true},
  };
  Listen();
  for (const Case& c : cases) {
    c.block();
    // Cleared here and not at the end, because bringing the rocket back after a case that moves
    // raises events as well.
    dragStates.clear();
    const engine::Vec3 start = rocket->transform().position();
    pointer->Press(AtMerge(0)).MoveTo(AtCell({0, 1})).Hold(1);
    EXPECT_EQ(rocket->transform().position() != start, c.moves) << c.what;
    EXPECT_EQ(rocket->Dragged(), c.moves) << c.what;
    pointer->Release();
    EXPECT_EQ(Grid::PartAt({0, 1}) == rocket, c.moves) << c.what;
    // A blocked press raises nothing at all, not even the end of a drag when the pointer is
    // released.
    EXPECT_EQ(dragStates.size(), c.moves ? 2u : 0u) << c.what;
    // Runs while the condition of the case still holds, which works because those cases let the
    // rocket move.
    if (c.moves) DragPath(G(0, 1), {M(0)});  // back for the next case
    ASSERT_EQ(Cell(0)->Part(), rocket) << c.what;
    // The blocks and the started flag are static and would otherwise reach into the next case.
    Part::SetBlock(false);
    Part::SetCanMovePart(nullptr);
    GameManager::GameStarted = false;
  }
}

// --- The sounds of a drag ---

TEST_F(Drag, PickingUpAndDroppingPlayTheSceneSoundsAndWithoutThemNothingPlays) {
  Open();
  Place({{M(0), "Rocket", 0}});
  SoundManager* sounds = SoundManager::Instance.get();
  ASSERT_NE(sounds, nullptr);
  // Both clips must exist, or the comparisons below could be met by null pointers.
  ASSERT_TRUE(sounds->DragClip.Clip && sounds->DropClip.Clip);
  // Lists the clips of the sound objects now in the scene, picked out by object name so that other
  // audio sources do not count.
  auto playing = [] {
    std::vector<const engine::AudioClip*> out;
    for (auto* source : Object::FindComponents<engine::AudioSource>())
      if (source->object().name() == SoundUtils::kObjectName) out.push_back(source->clip.get());
    return out;
  };
  pointer->Press(AtMerge(0)).MoveTo(AtCell({0, 1}));
  EXPECT_EQ(playing(), (std::vector<const engine::AudioClip*>{sounds->DragClip.Clip.get()}));
  pointer->Release();
  // The pick-up sound is still there when the drop sound starts, so both are listed, in the order
  // they were played.
  EXPECT_EQ(playing(), (std::vector<const engine::AudioClip*>{sounds->DragClip.Clip.get(), sounds->DropClip.Clip.get()}));
  // A scene without its sound manager drags and drops in silence, and says nothing about it.
  Object::DestroyImmediate(&sounds->object());
  // Lets the objects of the two earlier sounds run out. Otherwise they would still be listed after
  // the silent drag.
  Step(120);
  // Capturing starts only now, so the lines counted at the end come from the drag without a sound
  // manager.
  engine::LogCapture log;
  DragPath(G(0, 1), {G(1, 1)});
  EXPECT_EQ(Grid::PartAt({1, 1})->Type()->path(), kRocket);
  EXPECT_TRUE(playing().empty());
  EXPECT_EQ(log.lines().size(), 0u) << log.Joined();
}

// --- A merge, as it is seen and heard ---

TEST_F(Drag, AMergeRaisesItsEventsInOrderAndBurstsWhereTheNewPartIsMade) {
  Open();
  Place({{M(0), "Frame", 0}, {M(3), "Frame", 0}});
  // All the events go into one list because their order across different sources is what is
  // tested; separate counters would not show it.
  std::vector<std::string> journal;
  Part::DragState.Add([&](bool on) { journal.push_back(on ? "drag on" : "drag off"); });
  Part::OnMerge.Add([&](const PartType* kind, int level) { journal.push_back("merge " + kind->path() + " " + std::to_string(level)); });
  MergeCell::OnUpdateState.Add([&] { journal.push_back("cell"); });
  int countedAtSpawn = 0;
  MergeGrid::OnAddPart.Add([&](Part* p, bool merged) {
    journal.push_back(std::string(merged ? "merged " : "added ") + Short(p));
    // Read inside the handler, since the number is different once the release frame has ended.
    countedAtSpawn = Part::PartCounts().at(p->Type());
  });
  // These references turn false when their part is destroyed, so they can be tested afterwards
  // where a plain pointer would dangle.
  engine::Ref<Part> ra(Cell(0)->Part()), rb(Cell(3)->Part());
  DragPath(M(3), {M(0)});
  // The drag ends before the merge is announced, and the merge is announced before the new part
  // is. A listener to OnMerge therefore cannot count on finding the new part yet, though it
  // already gets the new level, 1.
  EXPECT_EQ(journal, (std::vector<std::string>{"drag on", "drag off", "cell", "merge parts/types/Frame 1", "cell", "merged Frame1"}));
  // Both old parts go at the end of the release frame; until then they still count.
  EXPECT_EQ(countedAtSpawn, 3);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  // Two old frames and the new one made 3 at the spawn; with the old ones destroyed, 1 is left.
  EXPECT_EQ(Part::PartCounts().at(Cell(0)->Part()->Type()), 1);
  EXPECT_EQ(Layout(), (std::vector<std::string>{"m0=Frame1"}));
  // The burst plays where the merged part stands.
  std::vector<engine::ParticleSystem*> bursts;
  for (auto* ps : Object::FindComponents<engine::ParticleSystem>())
    if (ps->object().name() == "MergeBurst") bursts.push_back(ps);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_TRUE(bursts[0]->isPlaying());
  EXPECT_EQ(bursts[0]->transform().position(), Cell(0)->transform().position());
}

// --- The faults the drag must not have ---

TEST_F(Drag, AMergeIsCarriedOutOnlyWithThePartTheLastDragStepAccepted) {
  struct Case {
    const char* what;
    // Where the pointer is in the release frame itself, after the last drag step has already
    // accepted cell 0.
    Where releasedAt;
    std::vector<std::string> layout;
  };
  const Case cases[] = {
      {"over the accepted cell", M(0), {"m0=Wheel1", "m2=Frame0", "m4=Wheel0"}},
      {"over a neighbouring cell holding another kind", M(2), {"m0=Wheel0", "m1=Wheel0", "m2=Frame0", "m4=Wheel0"}},
      {"over a neighbouring empty cell", M(3), {"m0=Wheel0", "m1=Wheel0", "m2=Frame0", "m4=Wheel0"}},
      {"over no cell at all", World(6.5f, 3.0f), {"m0=Wheel0", "m1=Wheel0", "m2=Frame0", "m4=Wheel0"}},
      {"over a free grid cell", G(1, 1), {"m0=Wheel0", "m1=Wheel0", "m2=Frame0", "m4=Wheel0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    // Three wheels, because two alone would not merge. Cell 2 holds another kind and cell 3 stays
    // empty for the cases that release there.
    Place({{M(0), "Wheel", 0}, {M(1), "Wheel", 0}, {M(2), "Frame", 0}, {M(4), "Wheel", 0}});
    Listen();
    auto before = Stored();
    // The last drag step is over cell 0 (a merge it accepts); the pointer moves in the release frame.
    pointer->Press(AtMerge(1)).MoveTo(AtMerge(0)).Hold(1).ReleaseAt(Screen(c.releasedAt));
    Step();
    EXPECT_EQ(Layout(), c.layout);
    // The first entry is enough to tell the cases apart: cell 0 holds a level-1 wheel only if the
    // merge was carried out.
    const bool merged = c.layout.front() == "m0=Wheel1";
    EXPECT_EQ(merges.size(), merged ? 1u : 0u);
    if (!merged) {
      // A release away from the accepted cell is not turned into some other move either: even over
      // an empty merge cell or a free grid cell, the wheel goes back to cell 1 and nothing is
      // stored.
      EXPECT_TRUE(Changed(before, Stored()).empty());
      EXPECT_EQ(Cell(1)->Part()->transform().localPosition(), Vec3(0));
    }
    merges.clear();
    Part::ResetStatics();
    engine::Preferences::DeleteAll();
    engine::Preferences::SetString("GridC", "");
  }
}

TEST_F(Drag, ADragInProgressWhenTheRunStartsGoesBackWhereItStood) {
  struct Case {
    const char* what;
    Where from;
    bool launch;  // the flow also sets the started flag, which blocks later steps
  };
  const Case cases[] = {{"a grid part", G(1, 1), true},
                        {"a merge-zone part", M(0), true},
                        {"a grid part, the started flag not set yet", G(1, 1), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    // A frame on the grid: a thrust part would push once the held pointer drives the run.
    Place({{G(1, 1), "Frame", 1}, {M(0), "Rocket", 1}, {M(1), "Frame", 0}});
    Listen();
    Part* part = PartAt(c.from);
    // Where it stands within what holds it (the launch drops the vehicle with its grid parts).
    const engine::Transform& holder = part->object().parent()->transform();
    // Measured in the space of the part's holder, so the fall of the whole vehicle after the
    // launch does not count as movement of the part within it.
    auto at = [&] { return holder.InverseTransformPoint(part->transform().position()); };
    auto isHome = [&](Vec3 home) { return glm::length(at() - home) < 1e-4f; };
    const Vec3 home = at();
    auto before = Stored();
    // Whoever hears the launch after the construction finds the part back in place.
    bool backFirst = false;
    GameManager::OnGameStart.Add(part, nullptr, [&] { backFirst = !part->Dragged() && isHome(home); });
    pointer->Press(Screen(c.from)).MoveTo(AtCell({0, 1})).Hold(2);
    ASSERT_TRUE(part->Dragged());
    // No frame runs between this call and the checks below, so the part must be put back while the
    // event is being raised and not at the next drag step.
    GameManager::OnGameStart.Raise();
    // In the third case the flag stays false, so it cannot be what stops the held pointer. The
    // drag itself must be over.
    GameManager::GameStarted = c.launch;
    EXPECT_TRUE(backFirst);
    EXPECT_FALSE(part->Dragged());
    EXPECT_TRUE(isHome(home)) << at().x << " " << at().y;
    EXPECT_EQ(Highlight(part), kAccepted);
    EXPECT_EQ(dragStates, (std::vector<bool>{true, false}));
    // The pointer still held and then released changes nothing.
    pointer->MoveTo(AtCell({-1, 1})).Hold(2).Release();
    // Launched, the part now falls; the pointer does not carry it sideways.
    EXPECT_NEAR(at().x, home.x, 1e-4f);
    EXPECT_EQ(Grid::PartAt({0, 1}), nullptr);
    EXPECT_EQ(Grid::PartAt({-1, 1}), nullptr);
    // The real release, which comes later, must not report the end of the drag a second time.
    EXPECT_EQ(dragStates, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Changed(before, Stored()).empty());
    EXPECT_TRUE(CollidersOn(part));
    dragStates.clear();
    // Static as well: left true, it would block the press of the next case.
    GameManager::GameStarted = false;
    Part::ResetStatics();
    engine::Preferences::DeleteAll();
    engine::Preferences::SetString("GridC", "");
  }
}

TEST_F(Drag, AMergeZonePartIsNeverPlacedOnItsFarMarkerCell) {
  // Its own cell counts only on the grid: under the pointer, the marker cell (-100, -100) of a
  // merge-zone part is a cell outside the zone like any other.
  Open(false, [] { Grid::Instance()->cellSize = 0.011f; });
  Part* part = SpawnIn(0, "Rocket", 0);
  ASSERT_EQ(part->CellPosition(), Part::kMergeZoneCell);
  // The pointer at world (-1.1, -1.1) is cell (-100, -100) with this cell size.
  pointer->Press(AtMerge(0)).MoveTo(At({-1.1f, -1.1f, 0})).Hold(1);
  EXPECT_EQ(part->PrevCheckPosCell(), Part::kMergeZoneCell);
  // The tested cell and the part's own cell position are equal here, so a plain comparison of the
  // two would take this for "its own cell" and accept it.
  EXPECT_EQ(Highlight(part), kRefused);
  pointer->Release();
  EXPECT_EQ(Cell(0)->Part(), part);
  EXPECT_EQ(part->transform().localPosition(), Vec3(0));
}

// --- A part waiting for a cell ---

// A failed run left the zone and the merge zone full, and a wheel stored for (1, 1), where preset
// box 5 now stands: after the restart the wheel waits under its key.
class DragOntoAWaitingCell : public Drag {
 protected:
  // Everything is written to the store before Open(true), because the construction is rebuilt from
  // it as the scene opens. A failed ASSERT in here keeps the test body from running.
  void SetUp() override {
    Drag::SetUp();
    engine::Preferences::SetInt("SavedMainLevel", 4);
    engine::Preferences::SetString(
        "MainParts",
        R"({"Data":[{"One":{"x":-1,"y":0},"Two":0},{"One":{"x":-1,"y":-1},"Two":1},{"One":{"x":0,"y":0},"Two":2},)"
        R"({"One":{"x":0,"y":-1},"Two":3},{"One":{"x":1,"y":0},"Two":4},{"One":{"x":1,"y":1},"Two":5}]})");
    Store("Grid(-1, 1)", kFrame);
    Store("Grid(0, 1)", kFrame);
    Store("Grid(1, -1)", kFrame);
    // The clash is made on purpose: MainParts gives (1, 1) to box 5 as well, and the box wins the
    // cell.
    Store("Grid(1, 1)", kWheel);
    engine::Preferences::SetString("GridC", R"({"Data":[{"x":-1,"y":1},{"x":0,"y":1},{"x":1,"y":1},{"x":1,"y":-1}]})");
    const char* zone[] = {kRocket, kRocket, kRocket, kRocket, kWheel, kWheel};
    // All six merge cells are filled, so the wheel cannot be moved there during the restore and
    // has to wait.
    for (int i = 0; i < 6; ++i) Store(MergeCell::Key(i), zone[i]);
    engine::LogCapture restoreLog;
    Open(true);
    ASSERT_EQ(Grid::UnplacedCells(), (std::vector<Vec2i>{{1, 1}})) << restoreLog.Joined();
    ASSERT_EQ(Grid::PartAt({1, 1})->Type(), nullptr) << "the box kept its cell";
    // Make (1, 1) free: merge two rockets, put the frame of (1, -1) in the freed merge cell, move
    // the box down there.
    DragPath(M(1), {M(0)});
    DragPath(G(1, -1), {M(1)});
    DragPath(G(1, 1), {G(1, -1)});
    ASSERT_EQ(Grid::PartAt({1, 1}), nullptr);
    ASSERT_EQ(engine::Preferences::GetString("Grid(1, 1)", ""), kWheel) << "the waiting wheel keeps its key";
    // Merging freed cell 1 and the frame from (1, -1) filled it again. Of the nine zone cells, (1,
    // 1) is now the only free one: six hold boxes and two hold frames.
    ASSERT_EQ(MergeGrid::FreeCount(), 0);
  }
  static void Store(const std::string& key, const char* kind) {
    engine::Preferences::SetString(key, kind);
    engine::Preferences::SetInt("Level" + key, 0);
  }
};

TEST_F(DragOntoAWaitingCell, WithNoFreeCellAnywhereTheDropIsRefusedAndAFreeMergeCellLaterTakesThePart) {
  // No free zone cell and no free merge cell: the frame dropped on (1, 1) goes back.
  engine::LogCapture log;
  DragPath(M(1), {G(1, 1)});
  EXPECT_EQ(Kind(Cell(1)->Part()), kFrame);
  EXPECT_EQ(Grid::PartAt({1, 1}), nullptr);
  EXPECT_EQ(log.Count("there is no free cell for that part; drop refused"), 1) << log.Joined();
  // The key is the waiting wheel's record, so a refused drop must not write the frame over it.
  EXPECT_EQ(engine::Preferences::GetString("Grid(1, 1)", ""), kWheel);

  // A free merge cell: the wheel goes there and the frame takes (1, 1).
  DragPath(M(3), {M(2)});  // two rockets merge; cell 3 is free
  log.Clear();
  DragPath(M(1), {G(1, 1)});
  EXPECT_EQ(log.Count("makes room for a drop; put in the merge zone"), 1) << log.Joined();
  EXPECT_EQ(Kind(Grid::PartAt({1, 1})), kFrame);
  // The wheel goes to cell 3, the one that is free when the frame is dropped, and not to cell 1,
  // which the frame is just leaving.
  EXPECT_EQ(Kind(Cell(3)->Part()), kWheel);
  EXPECT_EQ(Cell(1)->Part(), nullptr);
  EXPECT_EQ(engine::Preferences::GetString("MergeCell3", ""), kWheel);
  // The default "?" tells an emptied key from a missing one: the cell must store "".
  EXPECT_EQ(engine::Preferences::GetString("MergeCell1", "?"), "");
  EXPECT_EQ(engine::Preferences::GetString("Grid(1, 1)", ""), kFrame);
  EXPECT_TRUE(Grid::UnplacedCells().empty());
  // (1, 1) stays in the list but now stands for the frame. (1, -1) left it during the set-up, when
  // its frame went to the merge zone.
  EXPECT_EQ(engine::Preferences::GetString("GridC", ""), R"({"Data":[{"x":-1,"y":1},{"x":0,"y":1},{"x":1,"y":1}]})");
}

TEST_F(DragOntoAWaitingCell, AFreeZoneCellTakesTheWaitingPartFirst) {
  DragPath(M(3), {M(2)});      // cell 3 free
  // The frame takes merge cell 3 again, so the merge zone is full once more and (-1, 1) is the
  // free place for the wheel.
  DragPath(G(-1, 1), {M(3)});  // (-1, 1) free
  engine::LogCapture log;
  DragPath(G(0, 1), {G(1, 1)});
  EXPECT_EQ(log.Count("makes room for a drop; placed at (-1, 1)"), 1) << log.Joined();
  EXPECT_EQ(Kind(Grid::PartAt({1, 1})), kFrame);
  EXPECT_EQ(Kind(Grid::PartAt({-1, 1})), kWheel);
  EXPECT_EQ(engine::Preferences::GetString("Grid(-1, 1)", ""), kWheel);
  // The cell the dropped frame came from ends up empty; the wheel does not slip into it.
  EXPECT_EQ(engine::Preferences::GetString("Grid(0, 1)", ""), "");
  EXPECT_EQ(engine::Preferences::GetString("GridC", ""), R"({"Data":[{"x":-1,"y":1},{"x":1,"y":1}]})");
  EXPECT_TRUE(Grid::UnplacedCells().empty());
}

// --- Any sequence of moves leaves a store that rebuilds the same construction ---

// One legal move: a part and where it is dropped.
struct Move {
  Where from, to;
};

class DragSequence : public Drag {
 protected:
  // Every drop the construction would accept now.
  std::vector<Move> LegalMoves() const {
    // The rules of the drop are written out here a second time, apart from the game's drag code. A
    // change to what a drop accepts has to be made here too.
    std::vector<Move> out;
    std::vector<Where> parts, freeZone, emptyCells;
    const Level* level = GameManager::CurrentLevel.get();
    for (int y = 1; y >= -1; --y)
      for (int x = -1; x <= 1; ++x) {
        // The loops cover the 3 × 3 square around the origin; cells the blueprint leaves out are
        // skipped.
        if (!level->InZone(x, y)) continue;
        if (Grid::PartAt({x, y})) parts.push_back(G(x, y));
        else freeZone.push_back(G(x, y));
      }
    for (int i = 0; i < 6; ++i) {
      if (Cell(i)->Part()) parts.push_back(M(i));
      else emptyCells.push_back(M(i));
    }
    for (const Where& from : parts) {
      const Part* p = PartAt(from);
      for (const Where& to : freeZone) out.push_back({from, to});
      // Preset boxes stop here: they may go to a free zone cell but never to the merge zone or the
      // de-merge area.
      if (!p->Type()) continue;
      for (const Where& to : emptyCells) out.push_back({from, to});
      const PartType* kind = p->Type();
      for (int i = 0; i < 6; ++i) {
        const Part* q = Cell(i)->Part();
        // All four conditions are needed: another part, the same kind, the same level, and a kind
        // that allows it both at this level and with the number now active. Two lone wheels fail
        // only the last one.
        if (q && q != p && q->Type() == kind && q->Level == p->Level && kind->CanMerge(p->Level) &&
            kind->MergeAllowedWith(Part::PartCounts().at(kind)))
          out.push_back({from, M(i)});
      }
      // A split needs places for two halves. A part in the merge zone gives up its own cell, so
      // one free cell is enough; a part on the grid needs two.
      if (kind->CanDeMerge(p->Level) && MergeGrid::FreeCount() >= (from.kind == Where::MergeSlot ? 1 : 2))
        out.push_back({from, DeMerge()});
    }
    return out;
  }
  // The whole construction: the player's parts and where the preset boxes stand.
  static std::vector<std::string> Everything() {
    // Layout() leaves the boxes out, so their cells are added; otherwise a box restored to the
    // wrong place would go unnoticed.
    std::vector<std::string> out = Layout();
    for (Vec2i c : Presets()) out.push_back("preset" + Grid::CellText(c));
    return out;
  }
  // All parts on the grid, boxes included, plus the filled ones of the six merge cells.
  static int Parts() { return static_cast<int>(Grid::Parts().size()) + 6 - MergeGrid::FreeCount(); }
};

TEST_F(DragSequence, TwentyRandomLegalMovesLeaveAStoreThatRestoresTheSameConstruction) {
  Open();
  // Chosen so that every sort of move can come up: three wheels are enough to merge, the two
  // level-1 frames can merge or split, and the rocket of level 2 can be split from the grid.
  Place({{M(0), "Wheel", 0}, {M(1), "Wheel", 0}, {M(2), "Wheel", 0}, {M(3), "Frame", 1}, {M(4), "Frame", 1},
         {G(1, 1), "Rocket", 2}});
  // A fixed seed repeats the same run with a given standard library. The numbers from mt19937 are
  // laid down by the standard, but the way the distribution uses them is not, so another library
  // may choose other moves.
  std::mt19937 rng(20240607u);
  for (int move = 0; move < 20; ++move) {
    std::vector<Move> legal = LegalMoves();
    // Must come before the choice below: with an empty list, size() - 1 would wrap round to a huge
    // index.
    ASSERT_FALSE(legal.empty()) << "move " << move;
    const Move m = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(rng)];
    SCOPED_TRACE("move " + std::to_string(move) + ": " + m.from.Name() + " to " + m.to.Name());
    const int partsBefore = Parts();
    // Has to be read before the drag, because after a merge the cell holds the new part and after
    // a plain move the dragged one.
    const Part* target = m.to.kind == Where::MergeSlot ? Cell(m.to.index)->Part() : nullptr;
    DragPath(m.from, {m.to});
    Step();
    // A merge makes one part of two, a split two of one; every other move keeps the count.
    const int expected = partsBefore + (m.to.kind == Where::DeMergeArea ? 1 : target ? -1 : 0);
    ASSERT_EQ(Parts(), expected);
    // A split is exempt because, when it starts in a merge cell, one of the halves stays in that
    // cell.
    ASSERT_EQ(PartAt(m.from) == nullptr || m.to.kind == Where::DeMergeArea, true) << "the part left its place";
  }
  // Both records are taken before the scene is reopened, since the restore replaces the live parts
  // and may write to the store.
  const auto built = Everything();
  const auto stored = Stored();
  // The next start after a failed run reloads the scene and rebuilds it from the store alone.
  Open(true);
  Step();
  EXPECT_EQ(Everything(), built);
  EXPECT_EQ(Changed(stored, Stored()), (std::map<std::string, std::string>{})) << "the restore writes back what it read";
}

}  // namespace
