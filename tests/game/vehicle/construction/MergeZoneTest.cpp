/*
 * Fills the row of merge cells from stored keys or by spawning, and checks which cell a part lands
 * in, which keys follow it and which events fire. Cells restore themselves while the scene is
 * built, so a test that needs stored content writes it before BuildScene. The later tests cover
 * the burst played for merged parts and the state cleared when the game starts.
 */
#include <string>
#include <vector>

#include "ConstructionFixture.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/construction/MergeEffect.h"
#include "game/vehicle/parts/GridPart.h"
#include "game/vehicle/parts/WheelPart.h"

using engine::Object;
using engine::Preferences;

namespace {

class MergeZone : public ConstructionFixture {
 protected:
  void SetUp() override {
    frame = MakeKind<GridPart>("Frame", 3);
    wheel = MakeKind<WheelPart>("Wheel", 2);
  }
  PartType* frame = nullptr;
  PartType* wheel = nullptr;
};

TEST_F(MergeZone, SpawnsIntoTheFirstFreeCellAndCountsFreeCells) {
  // Must come before BuildScene. With cell 1 already taken, the spawns below go to cells 0 and 2
  // in turn.
  StoreCell("MergeCell1", frame, 0);
  BuildScene(3, 3, 2, 0);
  EXPECT_EQ(MergeGrid::FreeCount(), 2);
  Part* p = mergeGrid->SpawnPart(*Template(wheel, 1));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->CurrentCell(), MergeGrid::Cells()[0].get());
  EXPECT_EQ(p->object().parent(), &MergeGrid::Cells()[0]->object());
  EXPECT_EQ(p->transform().localPosition(), engine::Vec3(0));
  EXPECT_EQ(p->CellPosition(), Part::kMergeZoneCell);
  EXPECT_EQ(Text("MergeCell0"), "test/Wheel");
  EXPECT_EQ(Preferences::GetInt("LevelMergeCell0", -9), 1);
  EXPECT_EQ(mergeGrid->SpawnPart(*Template(wheel, 0))->CurrentCell(), MergeGrid::Cells()[2].get());
  EXPECT_EQ(MergeGrid::FreeCount(), 0);
  // Full: nothing is created and the zone is unchanged.
  size_t counted = static_cast<size_t>(Part::PartCounts().at(wheel));
  // A refused spawn must not leave a stray copy behind, and cell 1 must still hold its restored
  // frame.
  EXPECT_EQ(mergeGrid->SpawnPart(*Template(frame, 2)), nullptr);
  EXPECT_EQ(static_cast<size_t>(Part::PartCounts().at(wheel)), counted);
  EXPECT_EQ(Kind(MergeGrid::Cells()[1]->Part()), "test/Frame");
}

TEST_F(MergeZone, FindPartByTypeTakesTheLowestIndex) {
  BuildScene(4, 3, 2, 0);
  mergeGrid->SpawnPartToCell(*Template(frame, 0), MergeGrid::Cells()[0].get(), false);
  Part* lower = mergeGrid->SpawnPartToCell(*Template(wheel, 0), MergeGrid::Cells()[1].get(), false);
  mergeGrid->SpawnPartToCell(*Template(wheel, 1), MergeGrid::Cells()[3].get(), false);
  EXPECT_EQ(MergeGrid::FindPartByType(wheel), lower);
  // Cell 2 is empty, so a null kind must not count as a match for it.
  EXPECT_EQ(MergeGrid::FindPartByType(nullptr), nullptr);
}

TEST_F(MergeZone, BadStoredCellsStartEmpty) {
  Preferences::SetString("MergeCell0", "");
  Preferences::SetString("MergeCell1", "test/Nothing");
  // The frame has three templates, so level 3 is one past the last. The sound wheel comes last to
  // show that four bad cells before it do not stop the restore.
  StoreCell("MergeCell2", frame, 3);
  Preferences::SetInt("MergeCell3", 12);  // an int where a kind name belongs
  StoreCell("MergeCell4", wheel, 1);
  BuildScene(5, 3, 2, 0);
  std::vector<bool> filled;
  for (const auto& c : MergeGrid::Cells()) filled.push_back(c->Part() != nullptr);
  EXPECT_EQ(filled, (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(MergeZone, MovingAPartBetweenCellsMovesBothKeys) {
  BuildScene(2, 3, 2, 0);
  Part* p = mergeGrid->SpawnPart(*Template(frame, 2));
  int updates = 0, added = 0;
  MergeCell::OnUpdateState.Add([&] { ++updates; });
  MergeGrid::OnAddPart.Add([&](Part*, bool) { ++added; });
  MergeCell* from = MergeGrid::Cells()[0].get();
  MergeCell* to = MergeGrid::Cells()[1].get();
  // The old cell is emptied first, then the new one takes the part, and the part is told its cell
  // last. The two Registry calls account for the two updates; no part is created, so OnAddPart
  // stays silent.
  from->Registry(nullptr);
  to->Registry(p);
  p->SetCurrentCell(to);
  EXPECT_EQ(Text("MergeCell0"), "");
  EXPECT_EQ(Text("MergeCell1"), "test/Frame");
  EXPECT_EQ(Preferences::GetInt("LevelMergeCell1", -9), 2);
  EXPECT_EQ(Text("GridC"), "<missing>") << "no grid key is written";
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(added, 0);
}

TEST_F(MergeZone, OnlyAMergedPartPlaysTheBurstWhichIsThenRemoved) {
  BuildScene(2, 3, 2, 0);
  auto burstRoot = Object::CreateDetached("Burst");
  burstRoot->AddComponent<engine::ParticleSystem>();
  // The raw pointer is taken before the move below, after which burstRoot is null. The object
  // itself does not move, so the pointer stays valid while the template owns it.
  Object* burstTpl = burstRoot.get();
  engine::Resources::Add("test/Burst", std::make_unique<engine::Template>(std::move(burstRoot)));
  auto* effect = Object::Create("Effect")->AddComponent<MergeEffect>();
  effect->particles = burstTpl;
  effect->lifetime = 0.5f;
  auto bursts = [] { return Object::FindComponents<engine::ParticleSystem>().size(); };
  mergeGrid->SpawnPart(*Template(frame, 0));
  Grid::PlacePartToCell({0, 0}, *Template(frame, 0), false);
  // Zero also shows that the detached template is not found as a live burst.
  EXPECT_EQ(bursts(), 0u);
  Part* merged = mergeGrid->SpawnPartToCell(*Template(frame, 1), MergeGrid::Cells()[1].get(), true);
  ASSERT_EQ(bursts(), 1u);
  auto* ps = Object::FindComponents<engine::ParticleSystem>()[0];
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->transform().position(), merged->transform().position());
  // 0.6 s is just past the 0.5 s lifetime set above.
  runner->StepSeconds(0.6f);
  EXPECT_EQ(bursts(), 0u);
}

TEST_F(MergeZone, LaunchHidesTheZoneAndItsParts) {
  BuildScene(2, 3, 2, 0);
  mergeGrid->SpawnPart(*Template(frame, 0));
  auto* demerge = Object::Create("DeMerge", &mergeGrid->object())->AddComponent<DeMergeCell>();
  // Both pointer targets are armed before launch, so the later checks can show that hiding the
  // zone clears them.
  demerge->OnPointerOver();
  MergeGrid::Cells()[1]->OnPointerOver();
  EXPECT_TRUE(DeMergeCell::Active);
  EXPECT_EQ(MergeCell::SelectedCell(), MergeGrid::Cells()[1].get());
  GameManager::OnGameStart.Raise();
  EXPECT_FALSE(zoneParent->activeSelf());
  // The kind's entry is gone altogether, not left at zero.
  EXPECT_FALSE(Part::PartCounts().contains(frame));
  // No pointer exit reaches a hidden area; it must not stay armed.
  EXPECT_FALSE(DeMergeCell::Active);
  EXPECT_EQ(MergeCell::SelectedCell(), nullptr);
}

// The crate is a preset without a kind, so there is no name to store for a cell; the spawn is
// refused with one log line and both cells stay free.
TEST_F(MergeZone, APartWithoutAKindNeverEntersTheZone) {
  BuildScene(2, 3, 2, 0);
  engine::LogCapture log;
  EXPECT_EQ(mergeGrid->SpawnPart(*MakePreset<MainPart>("Crate")), nullptr);
  EXPECT_EQ(log.Count("not a part with a kind"), 1);
  EXPECT_EQ(MergeGrid::FreeCount(), 2);
}

}  // namespace
