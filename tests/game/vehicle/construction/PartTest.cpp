/*
 * Checks what a single part works out for itself: which neighbours it joins, how it is counted,
 * which events it listens to, how it is tinted and how its scale eases. Neighbour tests stand
 * parts of chosen classes in registry cells with no scene built, while the tests on counting and
 * listening build a merge zone and move parts between it and the grid. Neighbour results come back
 * as four slots indexed by direction plus a count, and a joined neighbour need not join back.
 */
#include <array>
#include <string>

#include "ConstructionFixture.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/parts/GridPart.h"
#include "game/vehicle/parts/MainPart.h"
#include "game/vehicle/parts/PlayerPart.h"
#include "game/vehicle/parts/PropellerPart.h"
#include "game/vehicle/parts/RocketPart.h"
#include "game/vehicle/parts/TntPart.h"
#include "game/vehicle/parts/UmbrellaPart.h"
#include "game/vehicle/parts/WheelPart.h"

using engine::Object;
using engine::Vec2i;

namespace {

// A wheel whose facing the test sets, as the re-orienting subclasses do.
class FacingWheel : public WheelPart {
 public:
  // Writes the facing field directly and leaves the transform alone, so a test can vary the facing
  // with no rotation involved.
  void Face(IndexDirection d) { _orientation = d; }
};

class PartBase : public ConstructionFixture {
 protected:
  // A part of class T standing in cell `cell` of the registry (no kind, so nothing is stored).
  template <class T>
  T* Place(Vec2i cell, const std::string& name = "P") {
    // All four sides are opened so that the neighbour rule alone decides who joins. The cell must
    // be free, since Registry refuses a taken one.
    T* p = Object::Create(name)->AddComponent<T>();
    p->connectionSides = DirectionFlags::Up | DirectionFlags::Right | DirectionFlags::Down | DirectionFlags::Left;
    EXPECT_TRUE(Grid::Registry(cell, p));
    return p;
  }
};

TEST_F(PartBase, NeighbourRuleTableIsOneSidedAndIncludesSubclasses) {
  Object* o = Object::Create("Parts");
  Part* grid = o->AddComponent<GridPart>();
  Part* box = o->AddComponent<MainPart>();
  Part* tnt = o->AddComponent<TntPart>();
  Part* driver = o->AddComponent<PlayerPart>();
  Part* wheel = o->AddComponent<WheelPart>();
  Part* propeller = o->AddComponent<PropellerPart>();
  Part* rocket = o->AddComponent<RocketPart>();
  Part* umbrella = o->AddComponent<UmbrellaPart>();
  // The order here fixes the rows and columns of the table below and the entries of names; a new
  // class has to be added at the same place in all three.
  const std::array<Part*, 8> all = {grid, box, tnt, driver, wheel, propeller, rocket, umbrella};
  const char* names[] = {"grid", "box", "tnt", "driver", "wheel", "propeller", "rocket", "umbrella"};
  // Row: the asking part; column: the candidate neighbour, in the order of `all`.
  const bool accepts[8][8] = {
      /* grid      */ {1, 1, 1, 0, 0, 0, 0, 0},
      /* box       */ {0, 1, 1, 1, 0, 0, 0, 0},
      /* tnt       */ {0, 1, 1, 1, 0, 0, 0, 0},
      /* driver    */ {0, 1, 1, 0, 0, 0, 0, 0},
      /* wheel     */ {1, 1, 1, 1, 0, 0, 0, 0},
      /* propeller */ {1, 1, 1, 1, 0, 0, 0, 0},
      /* rocket    */ {1, 1, 1, 1, 0, 0, 0, 0},
      /* umbrella  */ {1, 1, 1, 1, 0, 0, 0, 0},
  };
  for (size_t a = 0; a < all.size(); ++a) {
    // An empty cell gives a null candidate, which each class must refuse.
    EXPECT_FALSE(all[a]->CheckNeighborRule(nullptr)) << names[a];
    for (size_t b = 0; b < all.size(); ++b)
      EXPECT_EQ(all[a]->CheckNeighborRule(all[b]), accepts[a][b]) << names[a] << " asked about " << names[b];
  }
}

TEST_F(PartBase, WheelBesideABoxFindsItButTheBoxDoesNotFindTheWheel) {
  auto* box = Place<MainPart>({0, 0}, "Box");
  auto* wheel = Place<WheelPart>({1, 0}, "Wheel");
  // The same array and count are passed to both searches, so the second one must overwrite what
  // the first one left.
  std::array<Part*, 4> n{};
  int count = -1;
  ASSERT_TRUE(wheel->GetNeighborParts(true, n, count));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(n[static_cast<size_t>(IndexDirection::Left)], box);
  // The search itself succeeds with nobody found; a false result is for a part that cannot search,
  // as in the merge zone test below.
  ASSERT_TRUE(box->GetNeighborParts(true, n, count));
  EXPECT_EQ(count, 0);
}

TEST_F(PartBase, ConnectionSidesAreTurnedByTheFacing) {
  // Boxes all round a wheel; which grid directions the wheel joins for its sides and facing.
  Place<MainPart>({0, 1});
  Place<MainPart>({1, 0});
  Place<MainPart>({0, -1});
  Place<MainPart>({-1, 0});
  auto* wheel = Object::Create("Wheel")->AddComponent<FacingWheel>();
  ASSERT_TRUE(Grid::Registry({0, 0}, wheel));
  struct Case {
    DirectionFlags sides;
    IndexDirection facing;
    std::array<bool, 4> found;  // Up, Right, Down, Left
  };
  // In the order Up, Right, Down, Left, a side goes back by as many places as the facing lies
  // after Up. Up facing Right goes one back and lands on Left; Right and Down facing Left go three
  // back and land on Down and Left.
  const Case cases[] = {
      {DirectionFlags::Up, IndexDirection::Up, {true, false, false, false}},
      {DirectionFlags::Up, IndexDirection::Right, {false, false, false, true}},
      {DirectionFlags::Up, IndexDirection::Down, {false, false, true, false}},
      {DirectionFlags::Right | DirectionFlags::Down, IndexDirection::Left, {false, false, true, true}},
      {DirectionFlags::None, IndexDirection::Up, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    wheel->connectionSides = c.sides;
    wheel->Face(c.facing);
    // Fresh slots for each case, so a neighbour found earlier cannot pass for one found now.
    std::array<Part*, 4> n{};
    int count = 0;
    wheel->GetNeighborParts(true, n, count);
    int expected = 0;
    for (size_t d = 0; d < 4; ++d) {
      EXPECT_EQ(n[d] != nullptr, c.found[d]) << "sides " << int(c.sides) << " facing " << int(c.facing) << " dir " << d;
      expected += c.found[d];
    }
    EXPECT_EQ(count, expected);
    // Without the side test every neighbour counts.
    wheel->GetNeighborParts(false, n, count);
    EXPECT_EQ(count, 4);
  }
}

TEST_F(PartBase, ADraggedPartIsInvisibleToItsNeighbours) {
  auto* left = Place<GridPart>({0, 0});
  auto* right = Place<GridPart>({1, 0});
  std::array<Part*, 4> n{};
  int count = 0;
  left->GetNeighborParts(true, n, count);
  EXPECT_EQ(count, 1);
  // The dragged part is still registered at (1, 0); the drag flag alone hides it from the search.
  right->SetDragged(true);
  left->GetNeighborParts(true, n, count);
  EXPECT_EQ(count, 0);
  // The dragged part itself searches from the cell under the pointer.
  right->SetPrevCheckPosCell({0, 1});
  right->GetNeighborParts(true, n, count);
  // Seen from (0, 1), the part at (0, 0) lies below. Searching from the registered cell (1, 0)
  // would have put it in the Left slot.
  EXPECT_EQ(n[static_cast<size_t>(IndexDirection::Down)], left);
}

TEST_F(PartBase, AMergeZonePartHasNoNeighboursAndReturnsToItsFirstRotation) {
  BuildScene(2, 3, 3, 0);
  PartType* frame = MakeKind<GridPart>("Frame", 2);
  Part* p = mergeGrid->SpawnPart(*Template(frame, 0));
  ASSERT_NE(p, nullptr);
  // A possible neighbour on the grid, so that finding none below comes from the part being in the
  // merge zone and not from an empty grid.
  Place<GridPart>({0, 0});
  p->transform().SetEulerAngles({0, 0, 90});
  int raised = 0;
  bool gotNone = false;
  // A null array means there is no neighbour search at all, unlike an array with four empty slots.
  // The flag starts false so that the handler has to set it.
  p->OnConnectionNeighbors.Add(p, nullptr, [&](const std::array<Part*, 4>* n) {
    ++raised;
    gotNone = n == nullptr;
  });
  int ended = 0;
  p->OnEndUpdateState.Add(p, nullptr, [&] { ++ended; });
  p->UpdateState();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(gotNone);
  EXPECT_EQ(ended, 1);
  EXPECT_NEAR(p->transform().eulerAngles().z, 0.0f, 1e-3f);
  std::array<Part*, 4> n{};
  // A value the search could not return, to show that the count is reset to 0 even when the call
  // fails.
  int count = 7;
  EXPECT_FALSE(p->GetNeighborParts(false, n, count));
  EXPECT_EQ(count, 0);
}

TEST_F(PartBase, PartCountsFollowTheGridTheMergeZoneAndDestruction) {
  PartType* frame = MakeKind<GridPart>("Frame", 2);
  BuildScene(3, 3, 3, 0);
  Part* onGrid = Grid::PlacePartToCell({0, 0}, *Template(frame, 0), false);
  Part* inZone = mergeGrid->SpawnPart(*Template(frame, 1));
  ASSERT_TRUE(onGrid && inZone);
  // A part without a kind is not counted.
  Place<MainPart>({1, 0});
  // Counting is by kind and ignores the level: the level 0 part on the grid and the level 1 part
  // in the zone make 2.
  EXPECT_EQ(Part::PartCounts().at(frame), 2);
  // A single entry shows that the box placed without a kind did not add one of its own.
  EXPECT_EQ(Part::PartCounts().size(), 1u);
  Grid::UnRegistry({0, 0});
  Object::Destroy(&onGrid->object());
  EXPECT_EQ(Part::PartCounts().at(frame), 2) << "destruction takes effect at the end of the frame";
  Step();
  EXPECT_EQ(Part::PartCounts().at(frame), 1);
  // Hiding the merge zone at launch switches its parts off.
  GameManager::OnGameStart.Raise();
  EXPECT_FALSE(Part::PartCounts().contains(frame));
}

TEST_F(PartBase, APartListensToDragStateExactlyOnceWhereverItMoves) {
  PartType* frame = MakeKind<GridPart>("Frame", 1);
  BuildScene(2, 3, 3, 0);
  // Other objects may listen to the same events, so later checks use the difference from these
  // counts.
  size_t dragBefore = Part::DragState.Count(), startBefore = GameManager::OnGameStart.Count();
  Part* p = mergeGrid->SpawnPart(*Template(frame, 0));
  ASSERT_NE(p, nullptr);
  auto listening = [&] {
    return std::pair<size_t, size_t>(Part::DragState.Count() - dragBefore, GameManager::OnGameStart.Count() - startBefore);
  };
  // The pair is drag listeners, then launch listeners. In the merge zone a part follows drags; on
  // the grid it follows the launch instead.
  EXPECT_EQ(listening(), std::make_pair(size_t{1}, size_t{0}));
  EXPECT_EQ(p->CellPosition(), Part::kMergeZoneCell);
  // A second round catches a listener left behind by a change of place: it would show as 2 where 1
  // is expected.
  for (int round = 0; round < 2; ++round) {
    p->Init({0, 0});
    p->Init({1, 0});  // a move on the grid changes nothing
    EXPECT_EQ(listening(), std::make_pair(size_t{0}, size_t{1})) << round;
    EXPECT_TRUE(p->PlacedOnGrid());
    p->SetCell(MergeGrid::Cells()[1].get());
    p->OnPartPlaceOnMergeZone();  // already there: nothing
    EXPECT_EQ(listening(), std::make_pair(size_t{1}, size_t{0})) << round;
    EXPECT_EQ(p->CellPosition(), Part::kMergeZoneCell);
  }
  // While a drag is on, merge-zone parts let the pointer through.
  Part::DragState.Raise(true);
  ASSERT_EQ(p->Colliders().size(), 1u);
  EXPECT_FALSE(p->Colliders()[0]->enabled());
  Part::DragState.Raise(false);
  EXPECT_TRUE(p->Colliders()[0]->enabled());
  // Destruction has to drop whichever listener is current, or a later event would call into a dead
  // part.
  Object::DestroyImmediate(&p->object());
  EXPECT_EQ(listening(), std::make_pair(size_t{0}, size_t{0}));
}

TEST_F(PartBase, ANewPartStartsUnplacedAndACopyKeepsOnlyDesignerFields) {
  PartType* frame = MakeKind<GridPart>("Frame", 2);
  Object* copy = Object::Instantiate(*Template(frame, 1));
  auto* p = copy->GetComponent<GridPart>();
  ASSERT_NE(p, nullptr);
  // Place is runtime state and starts afresh in a copy, while level, kind and the merge permission
  // come from the template.
  EXPECT_EQ(p->CellPosition(), Part::kUnplacedCell);
  EXPECT_EQ(p->PrevCheckPosCell(), Part::kUnplacedCell);
  EXPECT_FALSE(p->PlacedOnGrid());
  EXPECT_EQ(p->Level, 1);
  EXPECT_EQ(p->Type(), frame);
  EXPECT_TRUE(p->canPlaceToMerge);
}

}  // namespace

namespace {

TEST_F(PartBase, TheHighlightTintsEveryRendererButParticlesAndKeepsOtherOverrides) {
  Object* root = Object::Create("Wheel");
  auto* body = Object::Create("Body", root)->AddComponent<engine::MeshRenderer>();
  Object* hidden = Object::Create("Spare", root);
  auto* spare = hidden->AddComponent<engine::MeshRenderer>();
  // Switched off before the part looks for renderers, so a search limited to active objects would
  // miss this one.
  hidden->SetActive(false);
  auto* sparks = Object::Create("Sparks", root)->AddComponent<engine::ParticleSystem>();
  // Set before the tint, to show that writing the highlight leaves the other overrides on the same
  // renderer alone.
  body->SetOverrideColor("_Color", {0, 1, 0, 1});
  auto* part = root->AddComponent<WheelPart>();
  ASSERT_EQ(part->Renderers().size(), 2u) << "switched-off renderers count, particle systems do not";
  // False tints red and true writes an all-zero highlight. The override stays present at zero,
  // which the last check relies on when it follows the pointer from Find.
  part->ChangeColor(false);
  for (engine::Renderer* r : {static_cast<engine::Renderer*>(body), static_cast<engine::Renderer*>(spare)}) {
    const engine::ShaderValue* h = r->overrides().Find("_Highlight");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->vector, engine::Vec4(1, 0, 0, 1));
  }
  EXPECT_EQ(body->overrides().Find("_Color")->vector, engine::Vec4(0, 1, 0, 1));
  EXPECT_FALSE(sparks->overrides().Has("_Highlight"));
  part->ChangeColor(true);
  EXPECT_EQ(body->overrides().Find("_Highlight")->vector, engine::Vec4(0, 0, 0, 0));
}

}  // namespace

namespace {

TEST_F(PartBase, ScaleEasesComponentWiseTowardItsSizeUnderItsParent) {
  // Full size on the grid, 0.8 of it elsewhere, as a world size under the parent's world scale;
  // under a turned parent the local scale stays positive (never mirrored).
  struct Case {
    const char* what;
    engine::Vec3 parentScale;
    float parentTurn;  // degrees about z
    bool onGrid;
    engine::Vec3 local;
  };
  // Each local value is the wanted world size divided by the parent's scale on that axis: 0.8 / 2
  // = 0.4 and 0.8 / 0.5 = 1.6. On the grid the size is 1, giving 0.5 and 2, and the quarter turn
  // neither swaps the axes nor flips a sign.
  const Case cases[] = {
      {"on the grid", {1, 1, 1}, 0, true, {1, 1, 1}},
      {"off the grid", {1, 1, 1}, 0, false, {0.8f, 0.8f, 0.8f}},
      {"under a stretched parent", {2, 0.5f, 1}, 0, false, {0.4f, 1.6f, 0.8f}},
      {"under a stretched, turned parent", {2, 0.5f, 1}, 90, true, {0.5f, 2, 1}},
  };
  for (const Case& c : cases) {
    Object* parent = Object::Create("Parent");
    parent->transform().SetLocalScale(c.parentScale);
    parent->transform().SetEulerAngles({0, 0, c.parentTurn});
    auto* p = Object::Create("P", parent)->AddComponent<GridPart>();
    if (c.onGrid) {
      ASSERT_TRUE(Grid::Registry({0, 0}, p));
    }
    const engine::Vec3 start = p->transform().localScale();
    Step();
    // One frame of 1/60 s covers a sixth of the way.
    const engine::Vec3 first = start + (c.local - start) / 6.0f;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p->transform().localScale()[i], first[i], 1e-4f) << c.what << " " << i;
    // With a sixth of the rest covered per frame, 120 frames leave (5/6)^120 of the gap, far below
    // the tolerance.
    Step(120);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p->transform().localScale()[i], c.local[i], 1e-4f) << c.what << " " << i;
    // The cell must be freed before the next case on the grid, because Registry refuses a taken
    // cell.
    if (c.onGrid) Grid::UnRegistry({0, 0});
    Object::DestroyImmediate(parent);
  }
}

}  // namespace
