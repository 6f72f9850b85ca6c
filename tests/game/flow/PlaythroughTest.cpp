// The first levels played as a player plays them, through the shipped loading and game scenes
// with nothing but the pointer: parts dragged from the merge zone onto the grid, the launch
// button, the pointer held to drive, the level-end screen's continue, the map's buttons, the
// fall and its restart, and the way home.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/flow/economy/EnergyController.h"
#include "game/flow/map/LevelPoint.h"
#include "game/flow/ui/BlockInteractable.h"
#include "game/levels/track/SplineProgress.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/parts/Car.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PartType.h"

using Strings = std::vector<std::string>;

namespace {

class Playthrough : public GameSceneFixture {
 protected:
  /// The player's parts: "g(x, y)=Kind<level>" on the grid, "m<i>=Kind<level>" in the merge
  /// zone.
  static Strings Layout() {
    Strings out;
    for (const auto& [cell, ref] : Grid::Parts())
      if (const Part* p = ref.get(); p && p->Type()) out.push_back("g" + Grid::CellText(cell) + "=" + Short(p));
    for (size_t i = 0; i < MergeGrid::Cells().size(); ++i)
      if (const Part* p = MergeGrid::Cells()[i]->Part()) out.push_back("m" + std::to_string(i) + "=" + Short(p));
    return out;
  }
  static Vec2 AtCell(engine::Vec2i c) { return AtWorld(Grid::Instance()->transform().TransformPoint(Grid::CellToWorld(c))); }
  /// Drags the part of a merge cell onto a grid cell, two frames at each point on the way.
  void DragToGrid(int mergeCell, engine::Vec2i cell) { Drag(AtMerge(mergeCell), AtCell(cell)); }
  /// Holds the pointer down on an empty part of the screen (the drive) until `done` or
  /// `maxSeconds` of game time; whether `done` held.
  bool DriveHeldUntil(const std::function<bool()>& done, float maxSeconds) {
    const Vec2 open{640, 420};
    pointer->Press(open);
    const int frames = static_cast<int>(maxSeconds * 60.0f);
    for (int i = 0; i < frames && !done(); ++i) pointer->Hold(1);
    pointer->Release();
    return done();
  }
  static bool BuildScreenUp() { return Shown("Game") && !Shown("Map"); }
  static bool MapUp() { return Shown("Map") && !Shown("Game"); }
  bool StepUntilReloaded(const engine::Ref<GameManager>& before, float seconds = 3.0f) {
    return StepUntil([&] { return !before && Manager() != nullptr; }, seconds);
  }
  /// Builds the first level's vehicle from the free hand-out: a frame ahead of the preset boxes
  /// and a propeller behind them.
  void BuildFromHandOut() {
    const int frame = MergeCellWith("Frame");
    ASSERT_GE(frame, 0) << testing::PrintToString(Layout());
    DragToGrid(frame, kFrameCell);
    // The two propellers of the hand-out merge into a stronger one.
    const int first = MergeCellWith("Propeller0");
    ASSERT_GE(first, 0) << testing::PrintToString(Layout());
    const int second = MergeCellWith("Propeller0", first);
    ASSERT_GE(second, 0) << testing::PrintToString(Layout());
    Drag(AtMerge(first), AtMerge(second));
    // The first stronger propeller is announced; the player closes the window.
    if (Shown("Game/HUD/NewPart/NewPartWindow")) Click("Game/HUD/NewPart/NewPartWindow/Continue");
    const int propeller = MergeCellWith("Propeller1");
    ASSERT_GE(propeller, 0) << testing::PrintToString(Layout());
    DragToGrid(propeller, kPropellerCell);
  }

  static constexpr engine::Vec2i kFrameCell{1, 0};
  static constexpr engine::Vec2i kPropellerCell{-2, 0};
  FlowTimeline timeline;
};

TEST_F(Playthrough, FirstLevelsByPointer) {
  GiveConsent();
  timeline.Listen();
  ASSERT_TRUE(LoadIntoGame());
  Step(3);  // the first frame, then the level's own start-up: the free hand-out

  // --- Level 1: a first start goes straight into its build screen ---
  ASSERT_TRUE(BuildScreenUp());
  EXPECT_EQ(GameManager::CurrentLevelID, 0);
  EXPECT_FALSE(Interactable("Game/HUD/Launch")) << "nothing of the player's own is on the grid yet";
  BuildFromHandOut();
  const Strings built = Layout();
  EXPECT_NE(std::find(built.begin(), built.end(), "g" + Grid::CellText(kFrameCell) + "=Frame0"), built.end())
      << testing::PrintToString(built);
  EXPECT_NE(std::find(built.begin(), built.end(), "g" + Grid::CellText(kPropellerCell) + "=Propeller1"), built.end())
      << testing::PrintToString(built);
  ASSERT_TRUE(Interactable("Game/HUD/Launch"));

  Click("Game/HUD/Launch");
  ASSERT_TRUE(GameManager::GameStarted);
  EXPECT_TRUE(Shown("Game/HUD/Restart"));
  int stars = 0;
  GameManager::OnLevelEnd.Add([&stars](int s) { stars = s; });
  ASSERT_TRUE(DriveHeldUntil([&] { return stars != 0; }, 20.0f))
      << "progress " << SplineProgress::Progress << ", control " << (Car::Instance() ? Car::Instance()->Control() : -1);
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);
  EXPECT_EQ(engine::Preferences::GetInt("MaxLevel"), 1);
  EXPECT_EQ(engine::Preferences::GetInt("LevelFinish0"), stars);
  const Strings flow = timeline.Take();
  // Strings, not pointers: the last step is built here and must outlive the loop.
  for (const std::string& step : Strings{"notify start_build_car [level_number, 1] [count_attempts, 1]",
                                         "notify end_build_car [level_number, 1] [count_attempts, 1] [placement, level]",
                                         "notify game_start_level [level_number, 1]", "OnGameStart",
                                         "OnLevelEnd " + std::to_string(stars)})
    EXPECT_NE(std::find(flow.begin(), flow.end(), step), flow.end()) << step << "\n" << testing::PrintToString(flow);

  // --- The level-end screen: its stars, then "no thanks" pays the level's money; the level is
  // reported won and the map comes up ---
  Step();
  ASSERT_TRUE(Shown("LevelEndScreen/Canvas/Window"));
  const std::string noThanks = "LevelEndScreen/Canvas/Window/Panel/MoneyStuff/NoThanks";
  ASSERT_TRUE(StepUntil([&] { return Shown(noThanks); }, 5.0f));
  const int balance = MoneyUI::Money();
  engine::Ref<GameManager> before = GameManager::Instance;
  Click(noThanks);
  EXPECT_GT(MoneyUI::Money(), balance) << "new stars pay";
  ASSERT_TRUE(StepUntilReloaded(before));
  timeline.ListenToCleared();
  Step();
  EXPECT_TRUE(MapUp());
  EXPECT_EQ(timeline.Take(), (Strings{"OnLevelWin", "notify game_complete_level [level_number, 1]"}));

  // The debug tools skip two levels, so the map's way home exists on the build screen. Each
  // visit waits for the map camera's glide to the newest level (the second level's unlock
  // shows its tutorial on the first one, which blocks the map until the level is tapped; the
  // skip's reload lifts it).
  for (int skipped = 0; skipped < 2; ++skipped) {
    ASSERT_TRUE(StepUntil([skipped] { return engine::Preferences::GetInt("AnimatedLevel") == skipped + 1; }, 3.0f));
    before = GameManager::Instance;
    Click("Map/MapCanvas/Debug/SkipLevel");
    ASSERT_TRUE(StepUntilReloaded(before));
    timeline.ListenToCleared();
    Step();
  }
  EXPECT_EQ(engine::Preferences::GetInt("MaxLevel"), 3);
  ASSERT_TRUE(MapUp());

  // --- Level 2: the parts come back to the merge zone; the gap is too wide for this vehicle ---
  // The map's camera stands at the newest level; dragging down brings level 2's point into view.
  auto* point = Find("Map/Segments/Segment2")->GetComponentInChildren<LevelPoint>(true);
  ASSERT_NE(point, nullptr);
  const auto inView = [&] {
    const Vec2 at = AtWorld(point->object().transform().position());
    return at.y > 0.35f * engine::Graphics::screenHeight() && at.y < 0.8f * engine::Graphics::screenHeight();
  };
  for (int drag = 0; drag < 6 && !inView(); ++drag) pointer->Press({640, 100}).Hold(1).MoveTo({640, 400}).Release();
  ASSERT_FALSE(BlockInteractable::Blocked());
  ASSERT_TRUE(inView());
  pointer->Tap(AtWorld(point->object().transform().position()));
  Step(2);
  ASSERT_TRUE(BuildScreenUp());
  EXPECT_EQ(GameManager::CurrentLevelID, 1);
  EXPECT_TRUE(Shown("Game/HUD/Home"));
  EXPECT_EQ(Layout(), (Strings{"m0=Propeller1", "m1=Frame0", "m2=Frame0"}));
  DragToGrid(MergeCellWith("Frame"), kFrameCell);
  DragToGrid(MergeCellWith("Propeller1"), kPropellerCell);
  const Strings level2 = Layout();
  EXPECT_EQ(level2, built);
  timeline.Take();
  Click("Game/HUD/Launch");
  ASSERT_TRUE(GameManager::GameStarted);
  before = GameManager::Instance;
  bool lost = false;
  GameManager::OnLevelLose.Add([&lost] { lost = true; });
  ASSERT_TRUE(DriveHeldUntil([&] { return Manager()->Reloading() || !before; }, 20.0f))
      << "progress " << SplineProgress::Progress;
  ASSERT_TRUE(StepUntilReloaded(before));
  EXPECT_TRUE(lost);
  Step(2);
  EXPECT_TRUE(BuildScreenUp()) << "the failure restarts into the same level's build screen";
  EXPECT_EQ(GameManager::CurrentLevelID, 1);
  EXPECT_EQ(GameManager::BuildAttempts(), 2);
  EXPECT_EQ(Layout(), level2) << "the construction is restored as it was launched";
  const Strings failed = timeline.Take();
  for (const char* step : {"notify game_start_level [level_number, 2]", "OnLevelLose",
                           "notify game_fail_level [level_number, 2]",
                           "notify start_build_car [level_number, 2] [count_attempts, 2]"})
    EXPECT_NE(std::find(failed.begin(), failed.end(), step), failed.end()) << step << "\n" << testing::PrintToString(failed);

  // --- Home: back to the map ---
  ASSERT_TRUE(StepUntil([] { return !GameManager::GameRestarted(); }, 2.0f)) << "the fade-in ends";
  before = GameManager::Instance;
  Click("Game/HUD/Home");
  ASSERT_TRUE(StepUntilReloaded(before));
  Step();
  EXPECT_TRUE(MapUp());
}

}  // namespace
