// The level map through the shipped game scene, headless: the strip laid out for the level list
// with its star gate and mirrored segments, the gates' stored state, the level points' looks and
// press rules, the deferred unlock, the continue button's choice and the map camera.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/flow/GameSceneFixture.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "game/flow/map/BlockPointController.h"
#include "game/flow/map/ContinueButton.h"
#include "game/flow/economy/Gift.h"
#include "game/flow/map/LevelBlockPoint.h"
#include "game/flow/map/LevelPoint.h"
#include "game/flow/map/MapBuilder.h"
#include "game/flow/map/MapCamera.h"
#include "game/flow/ui/BlockInteractable.h"
#include "game/flow/ui/TutorialHand.h"
#include "game/levels/Level.h"

using engine::Preferences;
using Offsets = std::map<int, float>;

namespace {

// The shipped map: twelve levels, a gate in front of the fifth (index 4) that needs 10 stars and
// one in front of the ninth.
constexpr int kGatedLevel = 4;
constexpr int kGateStars = 10;
// The map camera's height in the scene, which every placement keeps.
constexpr float kCameraHeight = 40.0f;

class Map : public GameSceneFixture {
 protected:
  /// The game scene with the map up: a player who completed `stars.size()` levels with those
  /// best stars and whose newest open level is `maxLevel`; `animated` is the newest level whose
  /// unlock glide was played.
  void OpenMap(const std::vector<int>& stars, int maxLevel, int animated, const std::function<void()>& more = {}) {
    GiveConsent();
    Preferences::SetInt("MaxLevel", maxLevel);
    Preferences::SetInt("CurrentLevel", maxLevel);
    Preferences::SetInt("AnimatedLevel", animated);
    for (size_t i = 0; i < stars.size(); ++i) Preferences::SetInt("LevelFinish" + std::to_string(i), stars[i]);
    // The map's own pieces alone: the seven-day pass is over and every gift was collected.
    Preferences::SetInt("PassDay", 7);
    for (int level = 1; level <= 12; ++level) Preferences::SetInt(Gift::GiftAddedKey(level), 1);
    if (more) more();
    ASSERT_TRUE(LoadIntoGame());
    ASSERT_TRUE(Shown("Map"));
    Step();  // the points' state set-up
  }

  static MapBuilder* Builder() { return Find("GameManager")->GetComponent<MapBuilder>(); }
  static BlockPointController* Gates() { return Find("GameManager")->GetComponent<BlockPointController>(); }
  /// Lays the map out again (the builder switched off and on), as a new load would.
  static void Rebuild() {
    Builder()->SetEnabled(false);
    Builder()->SetEnabled(true);
  }
  static engine::Object* Segment(int level) { return Find("Map/Segments/Segment" + std::to_string(level + 1)); }
  static LevelPoint* Point(int level) { return Segment(level)->GetComponentInChildren<LevelPoint>(true); }
  static std::vector<engine::Object*> GateObjects() {
    std::vector<engine::Object*> gates;
    engine::Object* parent = Find("Map/Gates");
    for (size_t i = 0; i < parent->childCount(); ++i)  // the gifts stand under the same parent
      if (!parent->child(i)->isDestroying() && parent->child(i)->GetComponentInChildren<LevelBlockPoint>(true))
        gates.push_back(parent->child(i));
    return gates;
  }
  static int StarsShown(int level) {
    int n = 0;
    for (const auto& s : Point(level)->stars) n += s->activeSelf();
    return n;
  }
  static bool PointOpen(int level) {
    LevelPoint* p = Point(level);
    return p->Open() && p->activeVisual->activeSelf() && !p->noActiveVisual->activeSelf();
  }
  static bool PointClosed(int level) {
    LevelPoint* p = Point(level);
    return !p->Open() && !p->activeVisual->activeSelf() && p->noActiveVisual->activeSelf();
  }
  static MapCamera* Camera() { return Find("Map/MapCamera")->GetComponent<MapCamera>(); }
  static engine::Vec3 CameraAt() { return Find("Map/MapCamera")->transform().position(); }
  static ContinueButton* Continue() { return Find("Map/MapCanvas/Continue")->GetComponent<ContinueButton>(); }
  static std::string ContinueLabel() {
    return Find("Map/MapCanvas/Continue/Label")->GetComponent<engine::Text>()->text;
  }
  static bool MapUp() { return Shown("Map") && !Shown("Game"); }
  /// Taps a level point where the map's camera shows it.
  void TapPoint(int level) {
    Step();
    pointer->Tap(AtWorld(Point(level)->object().transform().position() + Vec3{0, 1, 0}));
    Step();
  }
  /// Back to the map from wherever the player is: the scene reloads with the map up.
  void BackToMap() {
    engine::Ref<GameManager> before(Manager());
    Manager()->UI_ToMap();
    ASSERT_TRUE(StepUntil([&] { return !before && Manager() != nullptr; }, 2.0f));
    ASSERT_TRUE(Shown("Map"));
    Step();  // the points' state set-up
  }
  /// Steps until the camera's glide is over.
  void FinishGlide() { ASSERT_TRUE(StepUntil([] { return !Camera()->Moving(); }, Camera()->animTime + 1.0f)); }
};

// --- The builder and the gates ---

struct BuildCase {
  const char* name;
  std::vector<BlockPointController::LevelBlock> blocks;
  std::vector<int> pairedLevels;  // levels with a segment (in the list's order)
  bool firstLeft;
  Offsets offsets;
  int length;
  std::vector<float> gateZ;
  // x scale of each paired level's segment, in level order
  std::vector<float> segmentScaleX;
};

class MapBuild : public Map, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(MapBuild, LaysTheSegmentsAndGatesOutSlotBySlot) {
  const BuildCase& c = GetParam();
  OpenMap({3, 3}, 2, 2);
  Gates()->blocks = c.blocks;
  std::vector<MapBuilder::MapPair> pairs;
  for (int level : c.pairedLevels) pairs.push_back(Builder()->mapPairs[static_cast<size_t>(level)]);
  if (!pairs.empty()) pairs.front().left = c.firstLeft;
  Builder()->mapPairs = pairs;
  int built = 0;
  MapBuilder::OnEndBuilding.Add([&built] { ++built; });
  Rebuild();
  EXPECT_EQ(built, 1);
  EXPECT_EQ(MapBuilder::LevelOffsets(), c.offsets);
  EXPECT_EQ(MapBuilder::Length, c.length);
  std::vector<float> gateZ;
  for (engine::Object* g : GateObjects()) gateZ.push_back(g->transform().position().z);
  EXPECT_EQ(gateZ, c.gateZ);
  for (size_t i = 0; i < c.pairedLevels.size(); ++i) {
    const int level = c.pairedLevels[i];
    EXPECT_FLOAT_EQ(Segment(level)->transform().position().z, c.offsets.at(level)) << level;
    EXPECT_EQ(Segment(level)->transform().localScale(), (Vec3{c.segmentScaleX[i], 1, 1})) << level;
    EXPECT_EQ(Point(level)->levelId, level);
    EXPECT_EQ(Point(level)->object().GetComponentInChildren<engine::TextLabel>(true)->text(), std::to_string(level + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapBuild,
    ::testing::Values(
        BuildCase{"TheShippedGate", {{kGatedLevel, kGateStars}}, {0, 1, 2, 3, 4}, false,
                  {{0, 0}, {1, 30}, {2, 60}, {3, 90}, {4, 150}}, 6, {120}, {1, -1, 1, -1, -1}},
        BuildCase{"NoGates", {}, {0, 1, 2}, false, {{0, 0}, {1, 30}, {2, 60}}, 3, {}, {1, -1, 1}},
        BuildCase{"AGateBeforeTheSecondLevel", {{1, 2}}, {0, 1, 2}, false, {{0, 0}, {1, 60}, {2, 90}}, 4, {30}, {1, 1, -1}},
        // A gate of 0 stars places nothing; of two entries for one level only the first counts.
        BuildCase{"ZeroStarsAndDuplicates", {{1, 0}, {2, 3}, {2, 9}}, {0, 1, 2}, false, {{0, 0}, {1, 30}, {2, 90}}, 4, {60},
                  {1, -1, -1}},
        // A level without a segment takes no slot; the ones after it close up.
        BuildCase{"ALevelWithoutASegment", {}, {0, 2}, false, {{0, 0}, {2, 30}}, 2, {}, {1, -1}},
        BuildCase{"LeftFlipsTheSide", {}, {0, 1, 2}, true, {{0, 0}, {1, 30}, {2, 60}}, 3, {}, {-1, -1, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Map, AMirroredGateKeepsItsViewReadableAndAMirroredPointUndoesItsSegmentsFlip) {
  OpenMap({3, 3}, 2, 2);
  Gates()->blocks = {{1, 2}};  // the gate in slot 1 (odd): mirrored
  Rebuild();
  Step();
  ASSERT_EQ(GateObjects().size(), 1u);
  engine::Object* gate = GateObjects()[0];
  EXPECT_EQ(gate->transform().localScale().x, -1.0f);
  auto* view = gate->GetComponentInChildren<LevelBlockPoint>(true);
  EXPECT_EQ(view->object().transform().localScale().x, -1.0f);
  EXPECT_GT(view->object().transform().lossyScale().x, 0.0f) << "the view is not mirrored";
  // In the shipped layout level 1's segment (slot 1) is mirrored; its point flips back.
  Stop();
  Start();
  OpenMap({3, 3}, 2, 2);
  EXPECT_EQ(Segment(1)->transform().localScale().x, -1.0f);
  EXPECT_EQ(Point(1)->object().transform().localScale().x, -1.0f);
  EXPECT_GT(Point(1)->object().transform().lossyScale().x, 0.0f);
}

struct GateCase {
  const char* name;
  std::vector<int> stars;
  int maxLevel;
  int stored;  // "Block4": -1 when not written
  bool open;
  const char* label;
};

class MapGate : public Map, public ::testing::WithParamInterface<GateCase> {};

TEST_P(MapGate, StoresWhetherItIsClosedAndShowsTheStars) {
  const GateCase& c = GetParam();
  OpenMap(c.stars, c.maxLevel, c.maxLevel);
  const std::string key = "Block" + std::to_string(kGatedLevel);
  EXPECT_EQ(Preferences::HasKey(key) ? Preferences::GetInt(key) : -1, c.stored);
  ASSERT_EQ(GateObjects().size(), 2u);  // the first is the fifth level's
  auto* view = GateObjects()[0]->GetComponentInChildren<LevelBlockPoint>(true);
  EXPECT_EQ(view->active->activeSelf(), c.open);
  EXPECT_EQ(view->disable->activeSelf(), !c.open);
  EXPECT_EQ(view->text->text(), c.label);
  EXPECT_EQ(LevelPoint::StarCount, [&] {
    int sum = 0;
    for (int s : c.stars) sum += s;
    return sum;
  }());
}

INSTANTIATE_TEST_SUITE_P(Cases, MapGate,
                         ::testing::Values(GateCase{"Closed", {3, 3, 2, 1}, 4, 1, false, "9/10"},
                                           GateCase{"OpenAtExactlyTheStarsNeeded", {3, 3, 2, 2}, 4, 0, true, "10/10"},
                                           GateCase{"Open", {3, 3, 3, 3}, 4, 0, true, "12/10"},
                                           // Beyond the newest open level: shown closed, nothing stored.
                                           GateCase{"BeyondMaxLevel", {3, 3, 3, 3}, 3, -1, false, "12/10"}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- The level points ---

TEST_F(Map, PointsOpenByStarsAndCloseBehindAGate) {
  // Levels 0 to 3 with 3, 3, 2 and 1 stars, level 4 behind the closed gate (9 of 10 stars).
  OpenMap({3, 3, 2, 1}, 4, 4);
  EXPECT_TRUE(PointOpen(0));
  EXPECT_EQ(StarsShown(0), 3);
  EXPECT_TRUE(PointOpen(2));
  EXPECT_EQ(StarsShown(2), 2);
  EXPECT_TRUE(PointOpen(3));
  EXPECT_EQ(StarsShown(3), 1);
  EXPECT_TRUE(PointClosed(4));
  EXPECT_EQ(StarsShown(4), 0);
}

TEST_F(Map, APointOpensWhenThePreviousLevelHasStarsAndLevel0OnlyWithItsOwn) {
  // "AnimatedLevel" 2: no point waits for the camera. Level 1 has no stars of its own but level
  // 0 has; level 2 has neither (no gate stands before it).
  OpenMap({0, 0}, 2, 2, [] {
    Preferences::SetInt("LevelFinish0", 0);
    Preferences::SetInt("LevelFinish1", 0);
  });
  EXPECT_TRUE(PointClosed(0)) << "level 0 opens only with stars of its own";
  EXPECT_TRUE(PointClosed(1));
  Stop();
  Start();
  OpenMap({4, 0}, 2, 2);
  EXPECT_TRUE(PointOpen(0));
  EXPECT_TRUE(PointOpen(1));
  EXPECT_EQ(StarsShown(1), 0);
  EXPECT_TRUE(PointClosed(2)) << "neither level 2 nor level 1 has stars";
}

TEST_F(Map, TheNewLevelUnlocksWhenTheCameraArrivesWithParticlesTheEventAndTheTutorial) {
  // The first map visit after completing level 0.
  OpenMap({3}, 1, 0);
  if (!TutorialHand::Instance) engine::Object::Create("TutorialHand")->AddComponent<TutorialHand>();
  int unlocks = 0;
  LevelPoint::OnUnlock.Add([&unlocks] { ++unlocks; });
  const float offset = Camera()->offset;
  EXPECT_TRUE(PointClosed(1)) << "waits for the camera";
  EXPECT_TRUE(PointOpen(0));
  EXPECT_NEAR(CameraAt().z, offset, 0.5f) << "starts one slot before";
  ASSERT_TRUE(Camera()->Moving());
  StepSeconds(Camera()->animTime * 0.5f);
  EXPECT_TRUE(PointClosed(1));
  EXPECT_EQ(Preferences::GetInt("AnimatedLevel"), 0);
  FinishGlide();
  EXPECT_NEAR(CameraAt().z, 30 + offset, 1e-3f);
  EXPECT_EQ(Preferences::GetInt("AnimatedLevel"), 1);
  EXPECT_TRUE(PointOpen(1));
  EXPECT_EQ(unlocks, 1);
  EXPECT_TRUE(Point(1)->unlockParticle->isPlaying());
  // The first time: the hand on the point, the map blocked to all but it and the continue button.
  EXPECT_EQ(Preferences::GetInt("TutorTwoLevelMap"), 1);
  EXPECT_TRUE(BlockInteractable::Blocked());
  EXPECT_TRUE(Point(1)->HoldsBlock());
  ASSERT_NE(TutorialHand::Instance.get(), nullptr);
  EXPECT_EQ(TutorialHand::Instance->target(), &Point(1)->object());
  EXPECT_TRUE(TutorialHand::Instance->Running());
  // Dragging does nothing while blocked.
  const engine::Vec3 before = CameraAt();
  pointer->Press({640, 400}).Hold(2).MoveTo({640, 600}).Hold(2).Release();
  EXPECT_EQ(CameraAt(), before);
  // The point lifts the block and starts its level.
  LevelPoint* point = Point(1);
  TapPoint(1);
  EXPECT_FALSE(BlockInteractable::Blocked());
  EXPECT_FALSE(point->HoldsBlock()) << "a removed block is no longer held";
  EXPECT_FALSE(MapUp());
  EXPECT_EQ(GameManager::CurrentLevelID, 1);
}

TEST_F(Map, TheUnlockPlaysOnceAndTheTutorialOnlyTheFirstTime) {
  OpenMap({3}, 1, 0, [] { Preferences::SetInt("TutorTwoLevelMap", 1); });
  FinishGlide();
  EXPECT_TRUE(PointOpen(1));
  EXPECT_FALSE(BlockInteractable::Blocked()) << "the tutorial was shown before";
  // The next visit places the camera at once; nothing waits.
  BackToMap();
  EXPECT_FALSE(Camera()->Moving());
  EXPECT_NEAR(CameraAt().z, 30 + Camera()->offset, 1e-3f);
  EXPECT_TRUE(PointOpen(1));
}

TEST_F(Map, TheContinueButtonAlsoLiftsTheTutorialsBlockAndLeadsToLevel1) {
  OpenMap({3}, 1, 0);
  FinishGlide();
  ASSERT_TRUE(BlockInteractable::Blocked());
  BlockInteractable::AddBlock();  // someone else's block (a gift window) is not the button's to lift
  LevelPoint* point = Point(1);
  Click("Map/MapCanvas/Continue");
  EXPECT_FALSE(point->HoldsBlock());
  EXPECT_EQ(BlockInteractable::BlockCount(), 1) << "only the tutorial's block went";
  EXPECT_EQ(GameManager::CurrentLevelID, 1);
  BlockInteractable::RemoveBlock();
}

TEST_F(Map, PressRules) {
  // Level 4 behind the closed gate (9 of 10 stars); the camera glides to level 3 first.
  OpenMap({3, 3, 2, 1}, 4, 4);
  FinishGlide();
  ASSERT_TRUE(PointOpen(0));
  ASSERT_TRUE(PointOpen(1));
  ASSERT_TRUE(PointOpen(3));
  ASSERT_TRUE(PointClosed(4));
  const float height = static_cast<float>(engine::Graphics::screenHeight());
  // Level 0's point never starts a level.
  TapPoint(0);
  EXPECT_TRUE(MapUp());
  // Taps in the bottom fifth of the screen are ignored, also on an open point.
  Point(1)->Press(0.2f * height - 1);
  EXPECT_TRUE(MapUp());
  // While input is blocked by someone else, no point answers.
  BlockInteractable::AddBlock();
  TapPoint(1);
  EXPECT_TRUE(MapUp());
  BlockInteractable::RemoveBlock();
  // A closed point never answers.
  TapPoint(4);
  EXPECT_TRUE(MapUp());
  // An open point of a later level starts it.
  Point(1)->Press(0.2f * height);
  EXPECT_FALSE(MapUp());
  EXPECT_EQ(GameManager::CurrentLevelID, 1);
}

TEST_F(Map, ATapOnAPointStartsItsLevel) {
  OpenMap({2, 2}, 2, 2);
  TapPoint(2);
  EXPECT_FALSE(MapUp());
  EXPECT_TRUE(Shown("Levels/Level3"));
}

TEST_F(Map, PointsListenForTheCameraOnlyWhileUpAndLeaveAtTeardown) {
  // A first start: the first level starts at once and the map goes off before the points'
  // state set-up; level 1's point ("AnimatedLevel" + 1) must not wait for the camera.
  GiveConsent();
  ASSERT_TRUE(LoadIntoGame());
  ASSERT_FALSE(Shown("Map"));
  Step(2);
  EXPECT_EQ(MapCamera::OnEndAnimate.Count(), 0u);
  // A point waiting on the map leaves at the reload.
  Preferences::SetInt("MaxLevel", 1);
  Preferences::SetInt("LevelFinish0", 3);
  Manager()->UI_ToMap();
  ASSERT_TRUE(StepUntil([] { return Shown("Map") && MapCamera::OnEndAnimate.Count() == 1; }, 2.0f));
  engine::SceneLoader::ReloadActiveScene();
  Step();
  EXPECT_LE(MapCamera::OnEndAnimate.Count(), 1u) << "the old point left; at most the new one waits";
}

// --- The continue button ---

struct ContinueCase {
  const char* name;
  std::vector<int> stars;
  int maxLevel;
  int gateStars;
  int chosen;
  int selected;  // ContinueButton::SelectedLevel afterwards
};

class MapContinue : public Map, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(MapContinue, ChoosesTheLevelToPlay) {
  const ContinueCase& c = GetParam();
  OpenMap(c.stars, c.maxLevel, std::min(c.maxLevel, 11));
  if (c.gateStars != kGateStars) {
    Gates()->blocks = {{kGatedLevel, c.gateStars}};
    Rebuild();
  }
  std::vector<int> raised;
  ContinueButton::OnSelectedLevel.Add([&raised](int l) { raised.push_back(l); });
  Continue()->Initialize();
  EXPECT_EQ(Continue()->levelId(), c.chosen);
  EXPECT_EQ(ContinueLabel(), "Level " + std::to_string(c.chosen + 1));
  EXPECT_EQ(ContinueButton::SelectedLevel, c.selected);
  EXPECT_EQ(raised, c.selected == -1 ? std::vector<int>{} : std::vector<int>{c.selected});
  Click("Map/MapCanvas/Continue");
  EXPECT_FALSE(MapUp());
  EXPECT_EQ(GameManager::CurrentLevelID, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapContinue,
                         ::testing::Values(ContinueCase{"TheNewestLevel", {3}, 1, kGateStars, 1, -1},
                                           ContinueCase{"TheGateIsOpen", {3, 3, 2, 2}, 4, kGateStars, 4, -1},
                                           ContinueCase{"GatedFewestStars", {3, 3, 2, 1}, 4, kGateStars, 3, 3},
                                           ContinueCase{"GatedTiesToTheLowestIndex", {3, 2, 2, 2}, 4, kGateStars, 1, 1},
                                           ContinueCase{"GatedThreeStarLevelsSkipped", {3, 3, 3, 0}, 4, kGateStars, 3, 3},
                                           ContinueCase{"GatedAllThreeStarsFallsBackTo0", {3, 3, 3, 3}, 4, 13, 0, 0},
                                           ContinueCase{"MaxLevelBeyondTheLastLevel", std::vector<int>(12, 3), 20, kGateStars,
                                                        11, -1}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- The camera ---

TEST_F(Map, TheCameraStandsAtTheNewestLevelWhenItsGlideWasPlayed) {
  OpenMap({3, 3, 3, 3}, 4, 4);
  EXPECT_FALSE(Camera()->Moving());
  EXPECT_EQ(CameraAt(), (Vec3{0, kCameraHeight, 150 + Camera()->offset})) << "level 4 sits behind the gate slot; the height is kept";
}

TEST_F(Map, TheCameraGlidesFromOneSlotBeforeToANewLevelBehindAnOpenGate) {
  OpenMap({3, 3, 2, 2}, 4, 3);
  const float offset = Camera()->offset;
  EXPECT_NEAR(CameraAt().z, 90 + offset, 0.5f) << "(id - 1) × 30: the gate slot is not counted";
  FinishGlide();
  EXPECT_EQ(CameraAt(), (Vec3{0, kCameraHeight, 150 + offset}));
  EXPECT_EQ(Preferences::GetInt("AnimatedLevel"), 4);
}

TEST_F(Map, BehindAClosedGateTheCameraGoesToTheButtonsChoiceOnThisAndLaterVisits) {
  // Stars 3, 3, 2 and 1: the gate (10) is closed; the button chooses level 3, and the camera,
  // created first, waits for that choice.
  OpenMap({3, 3, 2, 1}, 4, 4);
  ASSERT_EQ(ContinueButton::SelectedLevel, 3);
  ASSERT_TRUE(Camera()->Moving());
  FinishGlide();
  EXPECT_NEAR(CameraAt().z, 90 + Camera()->offset, 1e-3f);
  EXPECT_EQ(Preferences::GetInt("AnimatedLevel"), 3);
  EXPECT_EQ(ContinueButton::OnSelectedLevel.Count(), 0u) << "the camera stopped listening";
  // The next visit in the same process moves to the stored choice at once; level 4's point (the
  // gated level) stays closed.
  BackToMap();
  EXPECT_TRUE(Camera()->Moving());
  FinishGlide();
  EXPECT_NEAR(CameraAt().z, 90 + Camera()->offset, 1e-3f);
  EXPECT_TRUE(PointClosed(4));
}

TEST_F(Map, ALevelWithoutASegmentPlacesTheCameraAtTheLastKnownOffset) {
  OpenMap({3, 3}, 2, 2);
  Builder()->mapPairs.erase(Builder()->mapPairs.begin() + 2);  // level 2 loses its segment
  Rebuild();
  ASSERT_EQ(MapBuilder::LevelOffsets().count(2), 0u);
  Camera()->Initializing();
  EXPECT_NEAR(CameraAt().z, MapBuilder::LevelOffsets().at(1) + Camera()->offset, 1e-3f);
  Camera()->MoveCamera(2);
  FinishGlide();
  EXPECT_NEAR(CameraAt().z, MapBuilder::LevelOffsets().at(1) + Camera()->offset, 1e-3f);
}

TEST_F(Map, DraggingScrollsWithinTheMapTheLowerBoundFirst) {
  OpenMap({3, 3}, 2, 2);
  MapCamera* cam = Camera();
  const float start = CameraAt().z;
  // A small drag up moves by (dy × speed).
  pointer->Press({640, 300}).Hold(1).MoveTo({640, 350}).Release();
  EXPECT_NEAR(CameraAt().z, start + 50 * cam->speed, 1e-3f);
  EXPECT_EQ(CameraAt().x, 0.0f);
  // Far in both directions: the bounds.
  const float far = cam->offset + MapBuilder::Length * 30.0f - cam->levelOffsetEnd;
  pointer->Press({640, 700}).Hold(1).MoveTo({640, -50000}).Release();
  EXPECT_NEAR(CameraAt().z, far, 1e-3f);
  pointer->Press({640, 0}).Hold(1).MoveTo({640, 50000}).Release();
  EXPECT_NEAR(CameraAt().z, MapCamera::kNearEnd, 1e-3f);
  // A far end below the near end: the near end wins.
  cam->levelOffsetEnd = 1000;
  pointer->Press({640, 300}).Hold(1).MoveTo({640, 200}).Release();
  EXPECT_NEAR(CameraAt().z, MapCamera::kNearEnd, 1e-3f);
}

TEST_F(Map, AReloadWhileTheCameraMovesStoresNothingAndRaisesNothing) {
  OpenMap({3}, 1, 0);
  int ends = 0;
  MapCamera::OnEndAnimate.Add([&ends] { ++ends; });
  StepSeconds(Camera()->animTime * 0.5f);
  ASSERT_TRUE(Camera()->Moving());
  engine::SceneLoader::ReloadActiveScene();
  Step();
  // The new scene's camera starts its own glide from the start; the old one never completed.
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(Preferences::GetInt("AnimatedLevel"), 0);
  ASSERT_TRUE(Camera()->Moving());
  FinishGlide();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Preferences::GetInt("AnimatedLevel"), 1);
  EXPECT_TRUE(PointOpen(1));
}

}  // namespace
