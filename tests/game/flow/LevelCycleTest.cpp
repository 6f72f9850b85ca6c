// The level cycle through the shipped game scene: what each state looks like, how each
// transition is entered and left, the orders of events and notifications, and the guards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "game/flow/economy/EnergyController.h"
#include "game/foundation/FadeScreen.h"
#include "game/levels/Level.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/parts/Car.h"

using engine::Preferences;
using Strings = std::vector<std::string>;

namespace {

// Plays the shipped game scene through build, launch, finish, failure and the way back to the map,
// and checks what each step leaves in GameManager's statics, the stored preferences, the visible
// objects and the order of events. OpenWith loads the scene after its callback has stored the
// player's progress. The timeline records from Listen on, and Take returns what was recorded and
// empties it, so a second Take shows only what came since. Transitions within a scene are checked
// right after the call. Those that reload need a reference to the old manager, taken before the
// call and handed to StepUntilReloaded.
class LevelCycle : public GameSceneFixture {
 protected:
  /// A player who has completed the first `completed` levels and stands before level `current`.
  static void Progress(int completed, int current) {
    // "MaxLevel" is a count while "CurrentLevel" is an index from zero, so Progress(1, 1) means
    // one level done and the second one up next.
    Preferences::SetInt("MaxLevel", completed);
    Preferences::SetInt("CurrentLevel", current);
    // The result keys use the index from zero and hold the stars, so Progress(2, 2) writes 2 stars
    // under "LevelFinish0" and "LevelFinish1".
    for (int i = 0; i < completed; ++i) Preferences::SetInt("LevelFinish" + std::to_string(i), 2);
  }
  // Both screens are asked about, so a state that shows both of them, or neither, fails this
  // helper as well as MapUp.
  static bool BuildScreenUp() { return Shown("Game") && !Shown("Map"); }
  static bool MapUp() { return Shown("Map") && !Shown("Game"); }
  // Ids count from zero but the scene's object names count from one: id 0 is "Levels/Level1".
  static bool LevelShown(int i) { return Shown("Levels/Level" + std::to_string(i + 1)); }

  FlowTimeline timeline;
};

// --- The state table: how each state is entered and left ---

TEST_F(LevelCycle, AFirstStartGoesStraightIntoTheFirstLevelsBuildScreen) {
  // Listening has to begin before the scene opens, because the first level starts during the load
  // and its events would otherwise be missed.
  timeline.Listen();
  OpenWith();
  EXPECT_TRUE(BuildScreenUp());
  EXPECT_TRUE(LevelShown(0));
  EXPECT_FALSE(LevelShown(1));
  EXPECT_EQ(GameManager::CurrentLevelID, 0);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Preferences::GetInt("CurrentLevel", -1), 0);
  EXPECT_EQ(GameManager::BuildAttempts(), 1);
  EXPECT_EQ(engine::Time::targetFrameRate(), GameManager::kTargetFrameRate);
  // The energy store started after the loading scene was set up, before the game scene.
  EXPECT_EQ(timeline.Take(), (Strings{"energy 5", "notify start_build_car [level_number, 1] [count_attempts, 1]",
                                      "OnLevelLoaded", "OnLevelLoadedNotClear"}));
}

struct SetUpCase {
  const char* name;
  int maxLevel, currentLevel;
  bool mapUp;
  int startedLevel;  // when the map is not up
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const SetUpCase& c, std::ostream* os) { *os << c.name; }

class LevelCycleSetUp : public LevelCycle, public ::testing::WithParamInterface<SetUpCase> {};

// The first level still starts at once after the map was asked for (the first-level rule);
// once a level was completed the map stays up; a stored level outside the list is level 0.
TEST_P(LevelCycleSetUp, TheMapStaysUpOrTheLevelStartsAtOnce) {
  const SetUpCase c = GetParam();
  OpenWith([&] {
    Preferences::SetInt("MaxLevel", c.maxLevel);
    Preferences::SetInt("CurrentLevel", c.currentLevel);
  });
  EXPECT_EQ(MapUp(), c.mapUp);
  EXPECT_EQ(BuildScreenUp(), !c.mapUp);
  if (!c.mapUp) {
    EXPECT_EQ(GameManager::CurrentLevelID, c.startedLevel);
    EXPECT_TRUE(LevelShown(c.startedLevel));
  } else {
    // With the map up no level object may be showing; the first three are enough to cover each
    // level these cases store.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(LevelShown(i)) << i;
  }
}

// "MaxLevel" decides, not the stored level: with one level completed the map stays up even when
// level 0 is stored, and with none completed level 0 starts whether 0, 7 or -2 is stored. The
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, LevelCycleSetUp,
                         ::testing::Values(SetUpCase{"NothingCompleted", 0, 0, false, 0},
                                           SetUpCase{"OneCompletedAtLevel2", 1, 1, true, 0},
                                           SetUpCase{"OneCompletedBackAtLevel1", 1, 0, true, 0},
                                           SetUpCase{"StoredLevelBeyondTheList", 0, 7, false, 0},
                                           SetUpCase{"NegativeStoredLevel", 0, -2, false, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelCycle, AStoredLevelOutsideTheListIsLevel0WithOneLine) {
  // The capture must exist before the scene opens, since the line is written while the stored
  // progress is read.
  engine::LogCapture logs;
  OpenWith([] {
    // With levels completed the map stays up, so the corrected id below comes from the set-up and
    // not from a level start.
    Preferences::SetInt("MaxLevel", 2);
    Preferences::SetInt("CurrentLevel", 99);
  });
  EXPECT_EQ(GameManager::CurrentLevelID, 0);
  EXPECT_EQ(GameManager::CurrentLevel.get(), Manager()->Levels()[0].get());
  EXPECT_EQ(logs.Count("stored \"CurrentLevel\" 99 is outside the " + std::to_string(Manager()->LevelCount()) +
                       " levels; using level 0"),
            1);
}

TEST_F(LevelCycle, FromTheMapTheContinueButtonStartsTheLevelAndTheLabelShowsIt) {
  OpenWith([] { Progress(1, 1); });
  ASSERT_TRUE(MapUp());
  timeline.Listen();
  Click("Map/MapCanvas/Continue");
  EXPECT_TRUE(BuildScreenUp());
  EXPECT_TRUE(LevelShown(1));
  EXPECT_EQ(GameManager::CurrentLevelID, 1);
  // Notifications number the levels from one, so id 1 is reported as level_number 2.
  EXPECT_EQ(timeline.Take(), (Strings{"notify start_build_car [level_number, 2] [count_attempts, 1]", "OnLevelLoaded",
                                      "OnLevelLoadedNotClear"}));
  Step();  // the label's first frame reads the started level, not the one before the call
  auto* text = Find("Game/HUD/LevelText")->GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Level 2");
}

TEST_F(LevelCycle, LaunchRaisesItsEventsInOrderAndSpendsOneUnit) {
  OpenWith();
  const int energy = EnergyController::Energy();
  // Without a unit to spend the launch would only open the out-of-fuel window, and the expected
  // "energy" entry below would make no sense.
  ASSERT_GT(energy, 0);
  PlacePlayerPart();
  Step();
  ASSERT_TRUE(Interactable("Game/HUD/Launch"));
  // Listening starts only now, so the events of the load and of placing the part stay out of the
  // expected list.
  timeline.Listen();
  Click("Game/HUD/Launch");
  EXPECT_TRUE(GameManager::GameStarted);
  // The order is part of the contract: the build phase is reported closed before the level is
  // reported started, the unit is spent before OnGameStart, and the late event comes last, when
  // GameStarted already holds.
  EXPECT_EQ(timeline.Take(),
            (Strings{"notify end_build_car [level_number, 1] [count_attempts, 1] [placement, level]",
                     "notify game_start_level [level_number, 1]", "energy " + std::to_string(energy - 1), "OnGameStart",
                     "OnGameStartNotClear", "OnLateGameStart (started)"}));
  EXPECT_EQ(Manager()->object().transform().position(), Vec3(0));
  EXPECT_TRUE(Car::Instance()->Launched());

  // A second press during the run: no second spend, no second launch.
  Manager()->UI_Start();
  EXPECT_TRUE(timeline.Take().empty());
  EXPECT_EQ(EnergyController::Energy(), energy - 1);
}

TEST_F(LevelCycle, WithoutEnergyTheLaunchOnlyOpensTheOutOfFuelWindow) {
  OpenWith([] { Preferences::SetInt("LastEnergy", 0); });
  // Confirms that the stored 0 survived the load; a refill on the way would turn this into an
  // ordinary launch.
  ASSERT_EQ(EnergyController::Energy(), 0);
  PlacePlayerPart();
  Step();
  EXPECT_FALSE(Shown("OutOfEnergy/Window"));
  timeline.Listen();
  Click("Game/HUD/Launch");
  EXPECT_TRUE(Shown("OutOfEnergy/Window"));
  EXPECT_FALSE(GameManager::GameStarted);
  // A refused launch is not a new attempt, so the count stays at the 1 that the level start gave
  // it.
  EXPECT_EQ(GameManager::BuildAttempts(), 1);
  EXPECT_TRUE(timeline.Take().empty()) << "no notification, no event";
  Click("OutOfEnergy/Window/Panel/Close");
  EXPECT_FALSE(Shown("OutOfEnergy/Window"));
  EXPECT_TRUE(BuildScreenUp()) << "the build phase goes on";
}

TEST_F(LevelCycle, TheFinishRecordsTheResultRemovesLevelAndVehicleAndRaisesLevelEnd) {
  OpenWith();
  PlacePlayerPart();
  Manager()->UI_Start();
  // Read after the launch, so the unit it spent is already gone and the difference seen later is
  // the bonus alone.
  const int energy = EnergyController::Energy();
  timeline.Listen();
  // These references are taken before the finish because they turn false once their objects are
  // destroyed, which is what the checks after the step look for.
  engine::Ref<Level> level = GameManager::CurrentLevel;
  engine::Ref<Car> car = Car::Instance();
  Manager()->LevelEnd(3);
  EXPECT_FALSE(GameManager::GameStarted);
  EXPECT_EQ(Preferences::GetInt("LevelFinish0"), 3);
  EXPECT_EQ(Preferences::GetInt("MaxLevel"), 1);
  EXPECT_EQ(Preferences::GetInt("CurrentLevel"), 1);
  EXPECT_EQ(GameManager::CurrentLevelID, 0) << "only the stored level moves on";
  const int bonus = EnergyController::Settings().AddEnergyPerLevel;
  Strings expected;
  // A bonus of zero raises no energy event, so the entry is expected only for a non-zero setting.
  // The sum stops at the maximum: with 4 units, a bonus of 3 and a maximum of 5, it would read
  // "energy 5".
  if (bonus != 0) expected.push_back("energy " + std::to_string(std::min(energy + bonus, EnergyController::Settings().MaxEnergy)));
  expected.push_back("OnLevelEnd 3");
  EXPECT_EQ(timeline.Take(), expected);
  Step();  // the destruction takes effect at the end of the frame
  EXPECT_FALSE(level);
  EXPECT_FALSE(car);

  // A second report for the same run is not a second win.
  Manager()->LevelEnd(1);
  EXPECT_TRUE(timeline.Take().empty());
  EXPECT_EQ(Preferences::GetInt("LevelFinish0"), 3);
}

TEST_F(LevelCycle, TheFinishOutsideARunIsIgnored) {
  OpenWith();
  timeline.Listen();
  Manager()->LevelEnd(3);  // during the build phase
  EXPECT_TRUE(timeline.Take().empty());
  // HasKey is used because GetInt would read a missing key and a stored 0 alike.
  EXPECT_FALSE(Preferences::HasKey("LevelFinish0"));
  EXPECT_EQ(Preferences::GetInt("MaxLevel"), 0);
  EXPECT_TRUE(GameManager::CurrentLevel) << "the level is not removed";

  // After a failure restart began the vehicle may still roll in: no win either.
  PlacePlayerPart();
  Manager()->UI_Start();
  Manager()->UI_Restart();
  // Throws away what the launch and the restart recorded, so the next check sees only what
  // LevelEnd adds.
  timeline.Take();
  Manager()->LevelEnd(3);
  EXPECT_TRUE(timeline.Take().empty());
  EXPECT_EQ(Preferences::GetInt("CurrentLevel"), 0);
}

// The fields before the stars are the stored state going in, the "After" fields what must be
// stored afterwards. Levels are indices from zero, and `bonus` says whether the finish pays
// energy.
struct LevelEndCase {
  const char* name;
  int maxLevel, level, bestBefore, stars;
  int maxAfter, currentAfter, bestAfter;
  bool bonus;
};

void PrintTo(const LevelEndCase& c, std::ostream* os) { *os << c.name; }

class LevelCycleLevelEnd : public LevelCycle, public ::testing::WithParamInterface<LevelEndCase> {};

TEST_P(LevelCycleLevelEnd, BestStarsMaxLevelCurrentLevelAndTheBonus) {
  const LevelEndCase c = GetParam();
  OpenWith([&] {
    Preferences::SetInt("MaxLevel", c.maxLevel);
    Preferences::SetInt("CurrentLevel", c.level);
    Preferences::SetInt("LevelFinish" + std::to_string(c.level), c.bestBefore);
    // One unit is just enough for the launch, which leaves 0, so the bonus has room to show below
    // the maximum.
    Preferences::SetInt("LastEnergy", 1);
  });
  // The scene starts a level by itself only while none is completed; in the other cases the map is
  // up and the level is started by hand.
  if (!BuildScreenUp()) Manager()->LevelStart(c.level);
  ASSERT_EQ(GameManager::CurrentLevelID, c.level);
  PlacePlayerPart();
  Manager()->UI_Start();
  ASSERT_TRUE(GameManager::GameStarted);
  const int energyBefore = EnergyController::Energy();
  Manager()->LevelEnd(c.stars);
  EXPECT_EQ(Preferences::GetInt("MaxLevel"), c.maxAfter);
  EXPECT_EQ(Preferences::GetInt("CurrentLevel"), c.currentAfter);
  EXPECT_EQ(Preferences::GetInt("LevelFinish" + std::to_string(c.level)), c.bestAfter);
  const int bonus = EnergyController::Settings().AddEnergyPerLevel;
  // With a bonus of zero the cases that pay and those that don't would look the same.
  ASSERT_GT(bonus, 0);
  EXPECT_EQ(EnergyController::Energy(), energyBefore + (c.bonus ? bonus : 0));
}

// A finish pays when the level's index is not below "MaxLevel". Level 0 with "MaxLevel" 0 pays and
// raises it to 1; level 0 with "MaxLevel" 2 is a replay, so it pays nothing and can only raise the
// stars. After index 11 the stored level wraps to 0.
INSTANTIATE_TEST_SUITE_P(Cases, LevelCycleLevelEnd,
                         ::testing::Values(LevelEndCase{"FirstCompletion", 0, 0, 0, 2, 1, 1, 2, true},
                                           LevelEndCase{"ReplayWithFewerStarsKeepsTheBest", 2, 0, 3, 1, 2, 1, 3, false},
                                           LevelEndCase{"ReplayWithMoreStarsRaisesTheBest", 2, 0, 1, 3, 2, 1, 3, false},
                                           // The twelfth level is the last.
                                           LevelEndCase{"LastLevelFirstTime", 11, 11, 0, 3, 11, 0, 3, true},
                                           // "MaxLevel" goes back to the count - 1, so the bonus comes again
                                           LevelEndCase{"LastLevelAgain", 11, 11, 3, 3, 11, 0, 3, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelCycle, NextLevelReportsTheWinResetsTheAttemptsAndReloadsIntoTheMap) {
  OpenWith();
  PlacePlayerPart();
  Manager()->UI_Start();
  Manager()->LevelEnd(2);
  timeline.Listen();
  engine::Ref<GameManager> before = GameManager::Instance;
  EndLevelUI::OnNextLevel.Raise();
  EXPECT_EQ(timeline.Take(), (Strings{"OnLevelWin", "notify game_complete_level [level_number, 1]"}));
  // A win sets the attempts back to 0, so the next level start counts 1 again; after a failure
  // they count on.
  EXPECT_EQ(GameManager::BuildAttempts(), 0);
  // A second request in the same scene life is not a second win or a second reload.
  EndLevelUI::OnNextLevel.Raise();
  Manager()->NextLevel();
  EXPECT_TRUE(timeline.Take().empty());
  // The reload is not done within the call but in a later frame, so frames are stepped until a new
  // manager has replaced the old one.
  ASSERT_TRUE(StepUntilReloaded(before));
  Step();
  EXPECT_TRUE(MapUp()) << "a level was completed: the map stays up";
  EXPECT_TRUE(timeline.Take().empty()) << "the reload starts nothing";
}

TEST_F(LevelCycle, AFailureRestartFadesOutReloadsIntoTheSameLevelAndFadesIn) {
  OpenWith([] { Progress(1, 1); });
  // With a level completed the scene waits on the map, so the level to fail is started by hand.
  Manager()->LevelStart(1);
  PlacePlayerPart();
  Manager()->UI_Start();
  timeline.Listen();
  auto* fade = Find("Fade/Fade")->GetComponent<FadeScreen>();
  ASSERT_NE(fade, nullptr);

  engine::Ref<GameManager> before = GameManager::Instance;
  Manager()->UI_Restart();
  EXPECT_FALSE(GameManager::GameStarted);
  // The flag is static and outlives the reload; the new scene reads it to tell a restart from a
  // return to the map.
  EXPECT_TRUE(GameManager::GameRestarted());
  EXPECT_TRUE(fade->showing()) << "the fade-out runs";
  EXPECT_TRUE(timeline.Take().empty()) << "nothing else until the fade-out ends";
  Manager()->UI_Restart();  // the idle countdown or the button as well: once per scene
  EXPECT_TRUE(timeline.Take().empty());

  ASSERT_TRUE(StepUntilReloaded(before));
  // The fade's end ran Restart(false) on the manager that began the restart; the new scene
  // starts the same level at once because the flag is still set.
  EXPECT_EQ(timeline.Take(), (Strings{"OnLevelLose", "notify game_fail_level [level_number, 2]",
                                      "notify start_build_car [level_number, 2] [count_attempts, 2]",
                                      "OnLevelLoadedNotClear"}));
  EXPECT_TRUE(GameManager::GameRestarted());
  EXPECT_TRUE(BuildScreenUp());
  EXPECT_EQ(GameManager::CurrentLevelID, 1);
  EXPECT_EQ(GameManager::BuildAttempts(), 2) << "the attempts count on after a failure";
  Step();  // the new manager's first frame raises the fade-in
  // The component is looked up again because the earlier pointer belonged to the scene that the
  // reload destroyed.
  fade = Find("Fade/Fade")->GetComponent<FadeScreen>();
  EXPECT_TRUE(fade->showing());
  // Until the fade-in has ended a restart only clears the flag: no reload, no report.
  timeline.ListenToCleared();
  // The reload dropped the listeners of some events, which is why OnLevelLoaded is missing from
  // the list above while OnLevelLoadedNotClear is there. Without listening to them again, the
  // empty timeline below would prove less. The flag must fall within one second.
  ASSERT_TRUE(StepUntil([] { return !GameManager::GameRestarted(); }, 1.0f));
  EXPECT_TRUE(timeline.Take().empty());
  EXPECT_FALSE(Manager()->Reloading());
}

TEST_F(LevelCycle, ARestartDuringTheFadeInOnlyClearsTheFlag) {
  OpenWith([] { Progress(1, 1); });
  Manager()->LevelStart(1);
  PlacePlayerPart();
  Manager()->UI_Start();
  engine::Ref<GameManager> before = GameManager::Instance;
  Manager()->UI_Restart();
  ASSERT_TRUE(StepUntilReloaded(before));
  // The flag must still be set here, or the NextLevel call below would be an ordinary win that
  // reports and reloads.
  ASSERT_TRUE(GameManager::GameRestarted());
  timeline.Listen();
  Manager()->NextLevel();  // a win path before the fade-in ended
  EXPECT_FALSE(GameManager::GameRestarted());
  EXPECT_FALSE(Manager()->Reloading());
  EXPECT_TRUE(timeline.Take().empty());
}

TEST_F(LevelCycle, OnTheFirstLevelTheRestartHasNoFadeInBecauseTheWipeClearedTheFlag) {
  OpenWith();
  PlacePlayerPart();
  Manager()->UI_Start();
  engine::Ref<GameManager> before = GameManager::Instance;
  Manager()->UI_Restart();
  ASSERT_TRUE(StepUntilReloaded(before));
  EXPECT_FALSE(GameManager::GameRestarted());
  EXPECT_TRUE(BuildScreenUp()) << "the first level still starts at once";
  // A fade-in would be raised in the new manager's first frame, so one frame has to pass before
  // its absence means anything.
  Step();
  EXPECT_FALSE(Find("Fade/Fade")->GetComponent<FadeScreen>()->showing());
}

TEST_F(LevelCycle, HomeReportsTheBuildsEndResetsTheAttemptsAndReloadsWithTheMapUp) {
  OpenWith([] { Progress(3, 1); });
  Manager()->LevelStart(1);
  ASSERT_TRUE(Shown("Game/HUD/Home")) << "\"MaxLevel\" 3: the home button is there";
  timeline.Listen();
  engine::Ref<GameManager> before = GameManager::Instance;
  Click("Game/HUD/Home");
  // The placement tells the two ends of a build phase apart: "map" for going home, "level" for a
  // launch.
  EXPECT_EQ(timeline.Take(), (Strings{"notify end_build_car [level_number, 2] [count_attempts, 1] [placement, map]"}));
  EXPECT_EQ(GameManager::BuildAttempts(), 0);
  ASSERT_TRUE(StepUntilReloaded(before));
  Step();
  EXPECT_TRUE(MapUp());
}

TEST_F(LevelCycle, HomeWhileNothingIsCompletedStillStartsTheFirstLevel) {
  OpenWith();
  engine::Ref<GameManager> before = GameManager::Instance;
  // Called directly because the button is not shown this early in the game.
  Manager()->UI_ToMap();
  ASSERT_TRUE(StepUntilReloaded(before));
  EXPECT_TRUE(BuildScreenUp());
  EXPECT_EQ(GameManager::CurrentLevelID, 0);
}

TEST_F(LevelCycle, TheLaunchSeedIsReadFromTheLocalClock) {
  // The clock is set in UTC but the seed uses local time, so the expected value is built from
  // Now(). If the local day is 17, it is 45 ^ 17 ^ 678 = 666; a time zone that moves the date to
  // the 18th gives 665.
  runner->clock().SetUtcNow(engine::DateTime::FromCalendar(2026, 3, 17, 10, 20, 45, 678, engine::DateTimeKind::Utc));
  const engine::DateTime local = engine::Clock::Current().Now();
  EXPECT_EQ(GameManager::ClockSeed(), static_cast<uint32_t>(local.second() ^ local.day() ^ local.millisecond()));
  // Milliseconds stay below 1000 and seconds and days below 64, so the combined bits fit into ten.
  EXPECT_LT(GameManager::ClockSeed(), 1024u);
}

TEST_F(LevelCycle, ALevelIdOutsideTheListStartsNothing) {
  OpenWith([] { Progress(1, 1); });
  engine::LogCapture logs;
  timeline.Listen();
  // The count is the first id past the end and -1 the last one before the start, so both edges of
  // the range are tried, with one log line expected for each.
  Manager()->LevelStart(Manager()->LevelCount());
  Manager()->LevelStart(-1);
  EXPECT_TRUE(MapUp());
  EXPECT_TRUE(timeline.Take().empty());
  EXPECT_EQ(logs.Count("nothing started"), 2);
}

}  // namespace
