/*
 * Registers, moves, places and removes parts through the grid's static calls, then checks the
 * stored keys, the events raised and the cell kept on the part. A part with a kind is stored under
 * keys built from its cell and listed in GridC, while preset boxes go to the MainParts list. Steps
 * inside a test build on one another, so counters and stored text carry over and reordering steps
 * changes the expected numbers.
 */
#include <string>

#include "ConstructionFixture.h"
#include "engine/core/Log.h"
#include "game/vehicle/parts/GridPart.h"
#include "game/vehicle/parts/MainPart.h"
#include "game/vehicle/parts/PlayerPart.h"
#include "game/vehicle/parts/UmbrellaPart.h"
#include "game/vehicle/parts/WheelPart.h"

using engine::Object;
using engine::Preferences;
using engine::Vec2i;

namespace {

class GridRegistry : public ConstructionFixture {
 protected:
  void SetUp() override {
    frame = MakeKind<GridPart>("Frame", 3);
    wheel = MakeKind<WheelPart>("Wheel", 2);
    BuildScene(3, 3, 2, 0);
    Grid::OnUpdateState.Add(grid, nullptr, [this] { ++globalSaves; });
  }
  // The copy stands on no cell yet; a test must pass it to Registry itself. Levels count from 0,
  // so the frame's three templates are levels 0 to 2.
  Part* Spawn(const PartType* kind, int level) {
    Part* p = Object::Instantiate(*Template(kind, level))->GetComponent<Part>();
    return p;
  }
  Part* Box() { return Object::Instantiate(*grid->mainPart)->GetComponent<Part>(); }

  PartType* frame = nullptr;
  PartType* wheel = nullptr;
  int globalSaves = 0;
};

TEST_F(GridRegistry, EachChangeWritesItsCellKeyAndTheGlobalKeys) {
  Part* piece = Spawn(frame, 2);
  ASSERT_TRUE(Grid::Registry({2, -1}, piece));
  EXPECT_EQ(Text("Grid(2, -1)"), "test/Frame");
  // The default of -9 cannot pass for a stored level, so a missing key fails here.
  EXPECT_EQ(Preferences::GetInt("LevelGrid(2, -1)", -9), 2);
  EXPECT_EQ(Text("GridC"), R"({"Data":[{"x":2,"y":-1}]})");
  EXPECT_EQ(Preferences::GetInt("SavedMainLevel", -9), 4);
  EXPECT_EQ(Text("MainParts"), "");
  EXPECT_EQ(globalSaves, 1);
  EXPECT_EQ(piece->CellPosition(), Vec2i(2, -1));
  EXPECT_EQ(piece->PrevCheckPosCell(), Vec2i(2, -1));

  Grid::UnRegistry({2, -1});
  // Freeing a cell stores empty text under its key instead of deleting the key.
  EXPECT_EQ(Text("Grid(2, -1)"), "");
  EXPECT_EQ(Preferences::GetInt("LevelGrid(2, -1)", -9), 2) << "the level twin is never removed";
  EXPECT_EQ(Text("GridC"), "");
  EXPECT_EQ(globalSaves, 2);

  Part* w = Spawn(wheel, 1);
  ASSERT_TRUE(Grid::Registry({0, 0}, w));
  ASSERT_TRUE(Grid::Move({0, 0}, {1, 0}));
  EXPECT_EQ(Text("Grid(0, 0)"), "");
  EXPECT_EQ(Text("Grid(1, 0)"), "test/Wheel");
  EXPECT_EQ(Preferences::GetInt("LevelGrid(1, 0)", -9), 1);
  EXPECT_EQ(Text("GridC"), R"({"Data":[{"x":1,"y":0}]})");
  // Register, unregister, register and move give 4; a move that saved once for leaving and once
  // for arriving would give 5.
  EXPECT_EQ(globalSaves, 4) << "one global save per registration and per move";
  EXPECT_EQ(w->CellPosition(), Vec2i(1, 0));
  EXPECT_EQ(w->PrevCheckPosCell(), Vec2i(1, 0));
  EXPECT_EQ(Grid::PartAt({0, 0}), nullptr);
}

TEST_F(GridRegistry, PresetBoxesAreStoredOnlyInTheLayoutList) {
  auto* box = static_cast<MainPart*>(Box());
  box->Initialize(3, nullptr, nullptr, false);
  ASSERT_TRUE(Grid::Registry({0, -1}, box));
  EXPECT_EQ(Text("Grid(0, -1)"), "<missing>");
  EXPECT_EQ(globalSaves, 0) << "registering a preset box saves nothing";

  auto* other = static_cast<MainPart*>(Box());
  other->Initialize(0, nullptr, nullptr, false);
  ASSERT_TRUE(Grid::Registry({-1, 0}, other));
  Grid::SaveGlobal();
  // Box 0 comes first although box 3 was registered before it, so the list does not follow
  // registration order.
  EXPECT_EQ(Text("MainParts"), R"({"Data":[{"One":{"x":-1,"y":0},"Two":0},{"One":{"x":0,"y":-1},"Two":3}]})");
  EXPECT_EQ(Text("GridC"), "");

  ASSERT_TRUE(Grid::Move({0, -1}, {1, 1}));
  // Leaving a cell writes empty text even for a box, which has no kind to store at its new cell.
  EXPECT_EQ(Text("Grid(0, -1)"), "");
  EXPECT_EQ(Text("Grid(1, 1)"), "<missing>");
  EXPECT_EQ(Text("MainParts"), R"({"Data":[{"One":{"x":-1,"y":0},"Two":0},{"One":{"x":1,"y":1},"Two":3}]})");
  EXPECT_EQ(globalSaves, 2);
}

TEST_F(GridRegistry, RegistrationOnATakenCellIsRefusedAndLogged) {
  Part* first = Spawn(frame, 0);
  ASSERT_TRUE(Grid::Registry({0, 0}, first));
  Part* second = Spawn(wheel, 0);
  engine::LogCapture log;
  EXPECT_FALSE(Grid::Registry({0, 0}, second));
  EXPECT_EQ(log.Count("already holds"), 1);
  EXPECT_EQ(Grid::PartAt({0, 0}), first);
  EXPECT_EQ(Text("Grid(0, 0)"), "test/Frame");
  // A refused part stays unplaced, which is why the same part can be registered at (1, 0) below.
  EXPECT_EQ(second->CellPosition(), Part::kUnplacedCell);
  EXPECT_EQ(Grid::PlacePartToCell({0, 0}, *Template(wheel, 0), false), nullptr);
  EXPECT_FALSE(Grid::Move({5, 5}, {6, 6}));
  ASSERT_TRUE(Grid::Registry({1, 0}, second));
  EXPECT_FALSE(Grid::Move({1, 0}, {0, 0}));
  EXPECT_EQ(Grid::PartAt({1, 0}), second);
}

TEST_F(GridRegistry, PartPlacedCountsOnlyThePlayersParts) {
  auto* box = Box();
  Grid::Registry({0, 0}, box);
  Grid::Registry({1, 0}, Object::Instantiate(*MakePreset<PlayerPart>("Driver"))->GetComponent<Part>());
  EXPECT_FALSE(Grid::PartPlaced());
  // A blueprint umbrella has no kind; a bought one has, and is the player's own.
  Grid::Registry({-1, 0}, Object::Instantiate(*MakePreset<UmbrellaPart>("PresetUmbrella"))->GetComponent<Part>());
  EXPECT_FALSE(Grid::PartPlaced());
  PartType* umbrella = MakeKind<UmbrellaPart>("Umbrella", 1);
  Grid::Registry({0, 1}, Spawn(umbrella, 0));
  EXPECT_TRUE(Grid::PartPlaced());
  EXPECT_EQ(Text("GridC"), R"({"Data":[{"x":0,"y":1}]})");
  // The box, the driver and the preset umbrella are still registered here, so they must not keep
  // the answer true.
  Grid::UnRegistry({0, 1});
  EXPECT_FALSE(Grid::PartPlaced());
  Grid::Registry({0, 1}, Spawn(frame, 0));
  EXPECT_TRUE(Grid::PartPlaced());
}

TEST_F(GridRegistry, PlacingAPartCreatesItAtItsCellAndTellsTheMergeEffect) {
  grid->cellSize = 2;
  int added = 0;
  bool mergedFlag = true;
  Grid::OnAddPart.Add(grid, nullptr, [&](Part*, bool merged) {
    ++added;
    mergedFlag = merged;
  });
  Part* p = Grid::PlacePartToCell({1, -2}, *Template(frame, 1), false);
  ASSERT_NE(p, nullptr);
  // Cell times cell size: (1, -2) at size 2 is (2, -4), with z at 0.
  EXPECT_EQ(p->transform().position(), engine::Vec3(2, -4, 0));
  EXPECT_EQ(p->object().parent(), gridObject);
  EXPECT_EQ(added, 1);
  EXPECT_FALSE(mergedFlag);
  EXPECT_EQ(Text("Grid(1, -2)"), "test/Frame");
}

TEST_F(GridRegistry, NeighbourRefreshReorientsTheFourNeighbours) {
  int updates = 0;
  for (Vec2i c : {Vec2i(0, 1), Vec2i(1, 0), Vec2i(0, -1), Vec2i(-1, 0), Vec2i(1, 1)}) {
    Part* p = Grid::PlacePartToCell(c, *Template(frame, 0), false);
    // Listening starts after the part is placed, so its own placement is not counted. Placing (1,
    // 1) last must not refresh (0, 1) and (1, 0) either, or the total would pass 4.
    p->OnEndUpdateState.Add(p, nullptr, [&] { ++updates; });
  }
  Grid::UpdateNeighborStates({0, 0});
  EXPECT_EQ(updates, 4) << "the diagonal cell is not a neighbour";
}

TEST(GridCellText, IsInvariantWithMinusSignsAndNoSeparators) {
  EXPECT_EQ(Grid::CellText({0, -1}), "(0, -1)");
  // Five digits would show a thousands separator. Stored keys are built from this text, so a
  // change of format would cut existing saves off from their cells.
  EXPECT_EQ(Grid::CellKey({-12345, 67890}), "Grid(-12345, 67890)");
  EXPECT_EQ(MergeCell::Key(3), "MergeCell3");
}

}  // namespace
