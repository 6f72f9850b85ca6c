// The record marker over launches, losses and wins, with a real ray against the road and the
// real store; the record windows' texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelObjectsFixture.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"
#include "game/levels/objects/DieLineSettings.h"
#include "game/levels/objects/DieText.h"
#include "game/levels/objects/RandomShower.h"
#include "game/levels/objects/RandomText.h"
#include "game/levels/objects/RecordText.h"

using engine::Object;
using engine::Vec3;

namespace {

// Sets up the marker's settings, four stand-alone templates and level 4. Tests store a record,
// launch, then move the progress or raise the win and loss events themselves. Those events and the
// progress are static, so they carry over from one level object to the next unless a test clears
// them.
class RecordMarker : public LevelObjectsFixture {
 protected:
  RecordMarker() {
    // The resource registry takes ownership under the path the settings are loaded from; the
    // fixture keeps only a plain pointer for filling them in.
    settings = static_cast<DieLineSettings*>(
        engine::Resources::Add(DieLineSettings::kPath, std::make_unique<DieLineSettings>()));
    // The detached templates are owned by this vector, and the settings refer to them by its
    // indices, so the order of the names matters.
    for (const char* name : {"DieLine", "DieLineRoad", "NewRecord", "RecordCanvas"}) templates.push_back(Object::CreateDetached(name));
    settings->DieLine = templates[0].get();
    settings->DieLineRoad = templates[1].get();
    settings->NewRecordParticle = templates[2].get();
    settings->NewRecordCanvas = templates[3].get();
    settings->OffsetSpawnLine = 0;
    settings->DelayShowText = 0.5f;
    settings->BorderDie = 10;
    settings->TransformData.Position = Vec3(0, 1, 0);
    settings->TransformDataRoad.Position = Vec3(0, 0.05f, 0);
    level = CurrentLevel(4);
  }
  // Writes the preference key directly, so a test can set up a record without playing a run that
  // earns it.
  static void Store(int levelId, float record) { engine::Preferences::SetFloat("LastRecord" + std::to_string(levelId), record); }
  static float Stored(int levelId) { return DieLineSpawner::StoredRecord(levelId); }
  /// A new scene of level `id`: the old level object goes, a new one comes, and the progress
  /// event loses its listeners as at the track's teardown (the track itself is kept).
  void Reload(int id) {
    // Destroy takes effect during the step, so the old level is gone before the new one is made.
    // The win and loss listeners are left in place on purpose: several tests depend on such
    // leftovers.
    Object::Destroy(&level->object());
    Step();
    SplineProgress::OnProgressChanged.Clear();
    level = CurrentLevel(id);
  }
  Object* UnderLevel(const char* name) const { return level->object().FindChild(name); }

  DieLineSettings* settings = nullptr;
  std::vector<std::unique_ptr<Object>> templates;
  Level* level = nullptr;
};

TEST_F(RecordMarker, ALevelWithoutARecordShowsNoMarkerButHearsTheRunsEnd) {
  StraightTrack(Vec3(0), 100);
  Launch();
  EXPECT_EQ(level->object().childCount(), 0u);
  // Even without a marker the run's end must be heard, since a loss may set the first record. Only
  // the progress listener is left out, as there is nothing to pass.
  EXPECT_EQ(GameManager::OnLevelLose.Count(), 1u);
  EXPECT_EQ(GameManager::OnLevelWin.Count(), 1u);
  EXPECT_EQ(SplineProgress::OnProgressChanged.Count(), 0u);
}

TEST_F(RecordMarker, TheRayLaysTheMarkerOnTheRoadAndLooksAtTheRoadLayerAlone) {
  StraightTrack(Vec3(2, 3, 0), 100);
  // A vehicle part hovering over the record point does not catch the ray.
  Object* part = Box("Part over the record", Vec3(2, 4, 50), Vec3(4, 0.2f, 4));
  // The part lies between the ray's start and the road. Were its layer included, the marker would
  // rest on the part, above y 4, and not at 3.05.
  part->SetLayer(engine::Layers::NameToLayer("Part"));
  Store(4, 0.5f);
  Launch();
  Object* marker = UnderLevel("DieLineRoad");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(DieLineSpawner::RecordObject(), marker);
  // Progress 0.5 of 100 units gives z 50; the height is the road's 3 plus the 0.05 of
  // TransformDataRoad.
  EXPECT_NEAR(glm::length(marker->transform().position() - Vec3(2, 3.05f, 50)), 0, 1e-3f);
  // Laid on the road: its forward along the road's normal, its up toward world right.
  EXPECT_NEAR(glm::length(marker->transform().forward() - Vec3(0, 1, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::length(marker->transform().up() - Vec3(1, 0, 0)), 0, 1e-4f);
  EXPECT_GE(glm::dot(marker->transform().right(), Vec3(1, 0, 0)), 0);
  EXPECT_EQ(UnderLevel("DieLine"), nullptr);
}

TEST_F(RecordMarker, WithoutARoadUnderTheRecordTheMarkerStandsAtTheTrackPoint) {
  // The track is put on the Default layer, so the ray for the road finds nothing. The marker then
  // comes from the other template, with its own offset of 1 above the track point at z 25.
  StraightTrack(Vec3(0), 100, "Default");
  Store(4, 0.25f);
  Launch();
  Object* marker = UnderLevel("DieLine");
  ASSERT_NE(marker, nullptr);
  EXPECT_NEAR(glm::length(marker->transform().position() - Vec3(0, 1, 25)), 0, 1e-3f);
  EXPECT_EQ(DieLineSpawner::RecordObject(), nullptr) << "not remembered: no burst for it";
}

TEST_F(RecordMarker, PassingTheRecordBurstsTheMarkerOnceAndShowsTheCanvasAfterTheDelay) {
  StraightTrack(Vec3(0), 100);
  Store(4, 0.5f);
  PlayerPart* driver = Driver(Vec3(0, 1, 40), false);
  Launch();
  Step();
  EXPECT_NE(UnderLevel("DieLineRoad"), nullptr) << "not reached yet";
  // Reaching the record is enough; it need not be exceeded.
  driver->transform().SetPosition(Vec3(0, 1, 50));  // exactly at the record
  Step();
  EXPECT_EQ(UnderLevel("DieLineRoad"), nullptr);
  EXPECT_EQ(DieLineSpawner::RecordObject(), nullptr);
  Object* burst = Object::Find("NewRecord");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->parent(), nullptr);
  // The burst appears 5 above the marker's 0.05. It has no parent, so it is not tied to the level
  // object.
  EXPECT_NEAR(glm::length(burst->transform().position() - Vec3(0, 5.05f, 50)), 0, 1e-3f);
  EXPECT_TRUE(DieLineSpawner::WaitShow());
  EXPECT_EQ(SplineProgress::OnProgressChanged.Count(), 0u) << "once per run";
  // The delay of 0.5 s has to end after these 20 frames but within the 15 that follow.
  Step(20);
  EXPECT_EQ(UnderLevel("RecordCanvas"), nullptr) << "before the delay";
  Step(15);
  EXPECT_NE(UnderLevel("RecordCanvas"), nullptr);
  EXPECT_FALSE(DieLineSpawner::WaitShow());
  EXPECT_EQ(engine::Preferences::GetFloat("LastRecord4", 0), 0.5f) << "passing stores nothing";
}

TEST_F(RecordMarker, TheDelayedCanvasNeedsARunningLevel) {
  struct Case {
    const char* what;
    int variant;
  };
  const Case cases[] = {{"the run ended", 0}, {"the level was removed", 1}, {"the next level started", 2}};
  for (const Case& c : cases) {
    StraightTrack(Vec3(0), 100);
    Store(4, 0.5f);
    Launch();
    // Raised by hand with a progress beyond the stored 0.5, so the marker is passed without a
    // driver.
    SplineProgress::OnProgressChanged.Raise(0.6f);
    ASSERT_TRUE(DieLineSpawner::WaitShow()) << c.what;
    Level* passed = level;
    if (c.variant == 0) GameManager::GameStarted = false;
    if (c.variant == 1) Object::Destroy(&level->object());
    if (c.variant == 2) GameManager::OnLevelLoadedNotClear.Raise();
    // Longer than the 35 frames in which the canvas appears in an undisturbed run, so its absence
    // means it was cancelled and not merely late.
    Step(40);
    EXPECT_EQ(Object::Find("RecordCanvas"), nullptr) << c.what;
    // The waiting flag must drop even when no canvas is shown, or it would stay set for the next
    // run.
    EXPECT_FALSE(DieLineSpawner::WaitShow()) << c.what;
    // In the removal case the level is already gone and the pointer dangles, hence the guard.
    if (c.variant != 1) Object::DestroyImmediate(&passed->object());
    Object::DestroyImmediate(Object::Find("Track"));
    level = CurrentLevel(4);
    GameManager::GameStarted = false;
  }
}

TEST_F(RecordMarker, ALossStoresTheProgressWhenItBeatsTheRecordAndIsFarEnough) {
  StraightTrack(Vec3(0), 100);
  struct Case {
    const char* what;
    float before, progress, after;
  };
  const Case cases[] = {
      {"nearer the start than the border", 0, 0.05f, 0},
      {"a first record", 0, 0.3f, 0.3f},
      {"shorter than the record", 0.5f, 0.3f, 0.5f},
      {"equal to the record", 0.5f, 0.5f, 0.5f},
      {"beyond the record", 0.5f, 0.7f, 0.7f},
      {"a won level", 1.0f, 0.7f, 1.0f},
  };
  for (const Case& c : cases) {
    engine::Preferences::DeleteKey("LastRecord4");
    // A case without an earlier record leaves the key missing, which reads back as 0.
    if (c.before > 0) Store(4, c.before);
    Launch();
    // Set after the launch so that the loss reads exactly this value; the exact float comparison
    // below relies on it.
    SplineProgress::Progress = c.progress;
    GameManager::OnLevelLose.Raise();
    EXPECT_EQ(Stored(4), c.after) << c.what;
    // The loss listener removes itself when used, so a second loss in the same run would store
    // nothing.
    EXPECT_EQ(GameManager::OnLevelLose.Count(), 0u) << c.what;
    Reload(4);
  }
}

TEST_F(RecordMarker, AWinRetiresTheRecordForEveryLaterLaunch) {
  StraightTrack(Vec3(0), 100);
  Store(4, 0.5f);
  Launch();
  ASSERT_NE(UnderLevel("DieLineRoad"), nullptr);
  GameManager::OnLevelWin.Raise();
  // A stored 1 marks a won level: no later progress can beat it, and the launch below places no
  // marker for it.
  EXPECT_EQ(Stored(4), 1.0f);
  Reload(4);
  GameManager::OnLevelWin.Clear();  // the flow manager's teardown
  Launch();
  EXPECT_EQ(level->object().childCount(), 0u);
  EXPECT_EQ(SplineProgress::OnProgressChanged.Count(), 0u);
}

TEST_F(RecordMarker, AListenerLeftByAWonRunIgnoresARestartWithoutALaunch) {
  StraightTrack(Vec3(0), 100);
  Launch();
  SplineProgress::Progress = 0.95f;
  // The win leaves the loss listener subscribed, and the progress stays at 0.95. That is far
  // enough to count as a first record for level 5 if the stale listener acted on it.
  GameManager::OnLevelWin.Raise();
  ASSERT_EQ(Stored(4), 1.0f);
  // The next level's scene: a restart on its build screen, no launch in it.
  Reload(5);
  GameManager::OnLevelLose.Raise();
  EXPECT_EQ(Stored(5), 0.0f) << "the won run's progress is no record of a level never driven";
  // A stored 0 would read the same as no record, so the key itself is checked too.
  EXPECT_FALSE(engine::Preferences::HasKey("LastRecord5"));
  EXPECT_EQ(GameManager::OnLevelLose.Count(), 0u) << "the stale copy is used up";
}

TEST_F(RecordMarker, CopiesLeftByRunsBackToTheMapEachRunOnceOnTheNextLoss) {
  StraightTrack(Vec3(0), 100);
  Launch();  // then back to the map: neither loss nor win
  Reload(4);
  Launch();
  // Nothing ended the first run, so its listener is still there beside the second one. A single
  // loss must use up both and still store the one progress.
  ASSERT_EQ(GameManager::OnLevelLose.Count(), 2u);
  SplineProgress::Progress = 0.4f;
  GameManager::OnLevelLose.Raise();
  EXPECT_EQ(Stored(4), 0.4f);
  EXPECT_EQ(GameManager::OnLevelLose.Count(), 0u);
}

TEST_F(RecordMarker, EveryLaunchOfALevelWithARecordPlacesTheMarkerAgain) {
  StraightTrack(Vec3(0), 100);
  Store(4, 0.5f);
  // The reload takes the old marker away with its level object, so a marker found in a later pass
  // was placed by that launch.
  for (int run = 0; run < 3; ++run) {
    Launch();
    EXPECT_NE(UnderLevel("DieLineRoad"), nullptr) << run;
    EXPECT_EQ(DieLineSpawner::LastProgress, 0.5f);
    Reload(4);
  }
}

TEST(DieTextPercent, RunsFromTheMinimumAtTheStartToAHundredAtTheEnd) {
  struct Case {
    float progress;
    int minProc, percent;
  };
  // The percentage is the minimum plus the progress's share of the rest, cut to a whole number: 20
  // + 0.333 * 80 = 46.64 gives 46. Progress outside 0 to 1 is clamped first.
  const Case cases[] = {{0, 20, 20}, {0.5f, 20, 60}, {1, 20, 100}, {1.7f, 20, 100}, {-1, 20, 20}, {0.333f, 20, 46}, {0.999f, 0, 99}};
  for (const Case& c : cases) EXPECT_EQ(DieText::Percent(c.progress, c.minProc), c.percent) << c.progress;
}

TEST_F(RecordMarker, WindowTextsFillFromTheRunAndTheRecord) {
  StraightTrack(Vec3(0), 100);
  SplineProgress::Progress = 0.5f;
  // On the 100-unit track this gives 45.6, shown as 45: the text cuts the fraction and does not
  // round to 46.
  DieLineSpawner::LastProgress = 0.456f;
  Object* die = Inactive("Die");
  auto* dieLabel = die->AddComponent<engine::Text>();
  // A list with one entry makes the random choice certain; the same goes for the words below.
  die->AddComponent<DieText>()->formats = {"You made it {0}% of the way"};
  die->GetComponent<DieText>()->minProc = 10;
  Object* record = Inactive("Record");
  auto* recordLabel = record->AddComponent<engine::Text>();
  record->AddComponent<RecordText>()->format = "Old record: {0} m";
  Object* word = Inactive("Word");
  auto* wordLabel = word->AddComponent<engine::Text>();
  word->AddComponent<RandomText>()->words = {"Wow!"};
  die->SetActive(true);
  record->SetActive(true);
  word->SetActive(true);
  // No frame runs between activation and these checks, so the texts have to be filled by the
  // activation itself. Here it is 10 + 0.5 * 90 = 55.
  EXPECT_EQ(dieLabel->text, "You made it 55% of the way");
  EXPECT_EQ(recordLabel->text, "Old record: 45 m");
  EXPECT_EQ(wordLabel->text, "Wow!");
}

TEST_F(RecordMarker, ShowerSpinsInGrowingThenShrinksAwayAfterItsTime) {
  Object* o = Inactive("Shower");
  o->transform().SetLocalScale(Vec3(0));
  auto* shower = o->AddComponent<RandomShower>();
  shower->showTime = 0.25f;
  shower->showedTime = 0.5f;
  shower->hideTime = 0.25f;
  shower->shoeEase = engine::Ease::Linear;
  o->SetActive(true);
  // These frames must end within the hold, after the 0.25 s of growing and before the shrinking
  // starts at 0.75 s.
  Step(20);
  EXPECT_NEAR(o->transform().localScale().x, 1, 1e-4f);
  float tilt = engine::math::ToEuler(o->transform().rotation()).z;
  // Brings the angle into -180 to 180, so that a tilt of 330 counts as -30 when checked against
  // the limit of 45 to either side.
  if (tilt > 180) tilt -= 360;
  EXPECT_LE(std::abs(tilt), 45.01f);
  // Carries the run past the full second of growing, holding and shrinking; scale and rotation
  // must both have returned by then.
  Step(40);
  EXPECT_NEAR(o->transform().localScale().x, 0, 1e-4f);
  EXPECT_NEAR(engine::math::Angle(o->transform().rotation(), engine::math::Identity()), 0, 1e-2f);
}

}  // namespace
