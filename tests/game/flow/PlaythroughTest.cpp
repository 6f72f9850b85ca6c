// The first levels played as a player plays them, through the shipped loading and game scenes
// with nothing but the pointer: parts dragged from the merge zone onto the grid, the launch
// button, the pointer held to drive, the level-end screen's continue, the map's buttons, the
// fall and its restart, and the way home.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/flow/economy/EnergyController.h"
#include "game/flow/economy/Gift.h"
#include "game/flow/map/LevelPoint.h"
#include "game/flow/ui/BlockInteractable.h"
#include "game/levels/Level.h"
#include "game/levels/objects/Balloon.h"
#include "game/levels/objects/Coin.h"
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
  static Strings OnGrid(const Strings& layout) {
    Strings out;
    std::copy_if(layout.begin(), layout.end(), std::back_inserter(out), [](const std::string& s) { return s[0] == 'g'; });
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

  /// Builds a level's solution from the merge zone: "merge" drags the first part of a kind onto
  /// the next one of that kind, "buy" taps that kind's shop button, "place" drags the first part
  /// of a kind onto a grid cell.
  /// Whether every step found its parts.
  bool BuildSolution(const nlohmann::json& steps, const std::string& level) {
    for (const nlohmann::json& step : steps) {
      if (step.contains("merge")) {
        const std::string kind = step["merge"];
        const int first = MergeCellWith(kind);
        const int second = first < 0 ? -1 : MergeCellWith(kind, first);
        if (second < 0) {
          ADD_FAILURE() << level << ": no two " << kind << " to merge in " << testing::PrintToString(Layout());
          return false;
        }
        Drag(AtMerge(first), AtMerge(second));
        // A first part of a new strength is announced; the player closes the window.
        if (Shown("Game/HUD/NewPart/NewPartWindow")) Click("Game/HUD/NewPart/NewPartWindow/Continue");
      } else if (step.contains("buy")) {
        // The shop's button for that kind puts one into the merge zone, if the wallet holds its price.
        const std::string kind = step["buy"];
        const std::string button = "Game/HUD/Shop/Shop" + kind + "/Buy";
        if (!Shown(button)) {
          ADD_FAILURE() << level << ": the shop shows no " << kind;
          return false;
        }
        const int before = static_cast<int>(Layout().size());
        Click(button);
        if (Shown("Game/HUD/NewPart/NewPartWindow")) Click("Game/HUD/NewPart/NewPartWindow/Continue");
        if (static_cast<int>(Layout().size()) != before + 1) {
          ADD_FAILURE() << level << ": buying a " << kind << " with " << MoneyUI::Money() << " put nothing in the merge zone "
                        << testing::PrintToString(Layout());
          return false;
        }
      } else {
        const std::string kind = step["place"];
        const engine::Vec2i cell{step["cell"][0].get<int>(), step["cell"][1].get<int>()};
        const int from = MergeCellWith(kind);
        if (from < 0) {
          ADD_FAILURE() << level << ": no " << kind << " in " << testing::PrintToString(Layout());
          return false;
        }
        DragToGrid(from, cell);
        const Strings now = Layout();
        if (std::find(now.begin(), now.end(), "g" + Grid::CellText(cell) + "=" + kind) == now.end()) {
          ADD_FAILURE() << level << ": " << kind << " did not land on " << Grid::CellText(cell) << " "
                        << testing::PrintToString(now);
          return false;
        }
      }
    }
    return true;
  }
  static nlohmann::json Solutions() {
    std::ifstream in(std::string(FLOW_FIXTURES_DIR) + "/LevelSolutions.json");
    return nlohmann::json::parse(in, nullptr, false);
  }

  static constexpr engine::Vec2i kFrameCell{1, 0};
  static constexpr engine::Vec2i kPropellerCell{-2, 0};
  FlowTimeline timeline;
};

TEST_F(Playthrough, FirstLevelsByPointer) {
  GiveConsent();
  // The gifts on the map are their own tests' business: the third level's would hold the map.
  for (int level = 1; level <= 12; ++level) engine::Preferences::SetInt(Gift::GiftAddedKey(level), 1);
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
  // The camera first ends its glide to the newest level; a drag during it is not the player's.
  ASSERT_TRUE(StepUntil([] { return engine::Preferences::GetInt("AnimatedLevel") == 3; }, 3.0f));
  for (int drag = 0; drag < 12 && !inView(); ++drag) pointer->Press({640, 100}).Hold(1).MoveTo({640, 200}).Release();
  ASSERT_FALSE(BlockInteractable::Blocked());
  ASSERT_TRUE(inView());
  pointer->Tap(AtWorld(point->object().transform().position()));
  Step(2);
  ASSERT_TRUE(BuildScreenUp());
  EXPECT_EQ(GameManager::CurrentLevelID, 1);
  EXPECT_TRUE(Shown("Game/HUD/Home"));
  // The player's parts, and the level's own hand-out: two small propellers.
  EXPECT_EQ(Layout(), (Strings{"m0=Propeller1", "m1=Frame0", "m2=Frame0", "m3=Propeller0", "m4=Propeller0"}));
  DragToGrid(MergeCellWith("Frame"), kFrameCell);
  DragToGrid(MergeCellWith("Propeller1"), kPropellerCell);
  const Strings level2 = Layout();
  EXPECT_EQ(OnGrid(level2), OnGrid(built));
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
  EXPECT_EQ(OnGrid(Layout()), OnGrid(level2)) << "the construction is restored as it was launched";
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

// Every level, in order, as a new player meets them: each is built from what the player holds in
// the merge zone by then, launched, driven with the pointer held, and finished with three
// stars within two minutes of game time; the level-end screen pays the level's money and the
// map's continue button opens the next level. A level that is not won is named, and skipped with the debug tools
// so the later ones are still played.
TEST_F(Playthrough, EveryLevelWithThreeStars) {
  const nlohmann::json solutions = Solutions();
  ASSERT_TRUE(solutions.is_object() && solutions.contains("levels")) << "LevelSolutions.json";
  GiveConsent();
  // The map's own windows stay shut: the seven-day pass is over and every gift was collected.
  engine::Preferences::SetInt("PassDay", 7);
  for (int level = 1; level <= static_cast<int>(solutions["levels"].size()); ++level)
    engine::Preferences::SetInt(Gift::GiftAddedKey(level), 1);
  ASSERT_TRUE(LoadIntoGame());
  Step(3);
  const int count = Manager()->LevelCount();
  ASSERT_GE(count, 12);
  ASSERT_EQ(static_cast<int>(solutions["levels"].size()), count) << "one solution per level";
  Strings notWon;
  int levelsWithTow = 0;
  for (int i = 0; i < count; ++i) {
    const nlohmann::json& entry = solutions["levels"][static_cast<size_t>(i)];
    const std::string name = entry["level"];
    SCOPED_TRACE(name);
    ASSERT_EQ(name, "Level" + std::to_string(i + 1));
    if (i > 0) {
      ASSERT_TRUE(MapUp());
      // The map's camera glides to the newly opened level first; then its continue button leads
      // there (the button picks an earlier level while a star gate is closed).
      StepUntil([i] { return engine::Preferences::GetInt("AnimatedLevel") >= i; }, 3.0f);
      // A gift opening at this level holds the map until the player collects it.
      if (Gift::Instance) {
        const std::string gift = "Map/GiftWindow/GiftWindow";
        ASSERT_TRUE(StepUntil([&] { return Shown(gift + "/Collect"); }, 5.0f)) << name << ": the gift's window";
        Click(gift + "/Collect");
        StepUntil([] { return !BlockInteractable::Blocked(); }, 3.0f);
      }
      ASSERT_TRUE(Shown("Map/MapCanvas/Continue"));
      Click("Map/MapCanvas/Continue");
      Step(3);  // the level's first frame, then its hand-outs
    }
    ASSERT_TRUE(BuildScreenUp()) << "the map opens " << name << " after the level before it";
    ASSERT_EQ(GameManager::CurrentLevelID, i);
    int stars = 0;
    bool built = BuildSolution(entry["steps"], name);
    if (built) {
      Click("Game/HUD/Launch");
      built = GameManager::GameStarted;
      EXPECT_TRUE(built) << name << ": the launch did not start the run";
    }
    const int moneyAtLaunch = MoneyUI::Money();
    // The finish removes the level; its money is read while it is up.
    const int levelMoney = GameManager::CurrentLevel ? GameManager::CurrentLevel->Money : 0;
    const bool hasCoins = GameManager::CurrentLevel && GameManager::CurrentLevel->object().GetComponentInChildren<Coin>();
    // A level with a balloon tow: the launch hands the driver to it and it pulls along the track.
    Balloon* balloon = GameManager::CurrentLevel ? GameManager::CurrentLevel->object().GetComponentInChildren<Balloon>() : nullptr;
    engine::Ref<Balloon> tow = balloon;
    if (balloon) ++levelsWithTow;
    if (built && balloon) {
      EXPECT_TRUE(balloon->Towing()) << name << ": the launch put the balloon tow on the track";
    }
    float towed = 0;
    engine::Ref<GameManager> before = GameManager::Instance;
    if (built) {
      GameManager::OnLevelEnd.Add([&stars](int s) { stars = s; });
      DriveHeldUntil([&] {
        if (Balloon* b = tow.get()) towed = std::max(towed, b->Distance());
        return stars != 0 || !before || Manager()->Reloading();
      }, 120.0f);
    }
    if (built && balloon) {
      EXPECT_GT(towed, 20.0f) << name << ": the balloon tow pulled the vehicle along the track";
    }
    if (stars != 3) {
      notWon.push_back(name);
      ADD_FAILURE() << name << " not won with three stars: " << stars << " stars, progress "
                    << SplineProgress::Progress << ", layout " << testing::PrintToString(Layout());
      // On to the next level by the debug tools, so the rest are still played.
      if (stars == 0) {
        StepUntilReloaded(before, 6.0f);
        StepUntil([] { return !GameManager::GameRestarted(); }, 2.0f);
        before = GameManager::Instance;
        // The way home (the button shows only from the third level on).
        if (Shown("Game/HUD/Home")) {
          Click("Game/HUD/Home");
        } else {
          Manager()->UI_ToMap();
        }
        ASSERT_TRUE(StepUntilReloaded(before)) << name;
        Step();
        if (engine::Preferences::GetInt("MaxLevel") <= i) {
          before = GameManager::Instance;
          Click("Map/MapCanvas/Debug/SkipLevel");
          ASSERT_TRUE(StepUntilReloaded(before)) << name;
          Step();
        }
        continue;
      }
    }
    EXPECT_EQ(engine::Preferences::GetInt("LevelFinish" + std::to_string(i)), stars) << name;
    if (i + 1 < count) {
      EXPECT_EQ(engine::Preferences::GetInt("MaxLevel"), i + 1) << name;
    }
    // The level-end screen: three new stars pay the whole of the level's money on "no thanks".
    Step();
    ASSERT_TRUE(Shown("LevelEndScreen/Canvas/Window")) << name;
    const std::string noThanks = "LevelEndScreen/Canvas/Window/Panel/MoneyStuff/NoThanks";
    ASSERT_TRUE(StepUntil([&] { return Shown(noThanks); }, 5.0f)) << name;
    // The coins on the driving line pay as they are taken.
    if (hasCoins) {
      EXPECT_GT(MoneyUI::Money(), moneyAtLaunch) << name << ": the coins pay into the wallet";
    }
    const int balance = MoneyUI::Money();
    EXPECT_GT(levelMoney, 0) << name;
    Click(noThanks);
    EXPECT_EQ(MoneyUI::Money(), balance + levelMoney) << name << ": the level's money is paid";
    ASSERT_TRUE(StepUntilReloaded(before)) << name;
    Step();
  }
  EXPECT_TRUE(notWon.empty()) << "not won: " << testing::PrintToString(notWon);
  EXPECT_GE(levelsWithTow, 1) << "a level brings the balloon tow";
}

}  // namespace
