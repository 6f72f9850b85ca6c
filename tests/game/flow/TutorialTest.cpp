// The tutorial hand and tutorial points, and the build tutorials of the first levels, through
// the shipped game scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BuildExtrasFixture.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "game/flow/ui/TutorPoint.h"
#include "game/flow/ui/TutorialHand.h"
#include "game/vehicle/construction/BuildTutorials.h"
#include "game/vehicle/construction/Grid.h"

using engine::Preferences;

namespace {

class Tutorials : public BuildExtras {
 protected:
  static TutorialHand* Hand() { return TutorialHand::Instance.get(); }
  /// The second level with its own tutorial step done, so the hand is left to the test.
  void OpenQuiet() {
    OpenLevel(1, 1, [] { Preferences::SetInt("TutorPoint:BuyPropeller", 1); });
  }
  static void ExpectHandAt(Vec2 p) {
    EXPECT_NEAR(HandAt().x, p.x, 0.01f);
    EXPECT_NEAR(HandAt().y, p.y, 0.01f);
  }
  static float HandScale() { return Hand()->transform().localScale().x; }
  static Vec2 HandAt() {
    Vec3 p = Hand()->transform().position();
    return {p.x, p.y};
  }
  /// An interface target on the hand's canvas at `screen`.
  static engine::Object* UiTarget(const std::string& name, Vec2 screen) {
    engine::Object* canvas = Find("TutorialCanvas");
    EXPECT_NE(canvas, nullptr);
    engine::Object* o = engine::Object::Create(name, canvas);
    auto* r = o->AddComponent<engine::RectTransform>();
    r->SetSizeDelta({10, 10});
    o->transform().SetPosition(Vec3(screen.x, screen.y, 0));
    return o;
  }
  /// The grow-in or shrink-out sequence of the scale from `s` at the runner's frame time.
  static std::vector<float> Approach(float s, float to, float snapAt) {
    std::vector<float> out;
    const float k = engine::math::Clamp01(engine::Time::deltaTime() * TutorialHand::kScaleRate);
    for (int i = 0; i < 200; ++i) {
      s += (to - s) * k;
      bool done = to > 0.5f ? s >= snapAt : s <= snapAt;
      if (done) {
        out.push_back(to);
        return out;
      }
      out.push_back(s);
    }
    return out;
  }
};

// --- The hand's steps ---

TEST_F(Tutorials, GrowInSnapsAtNinetyFivePercentAndShrinkOutAtTenPercent) {
  OpenQuiet();
  ASSERT_NE(Hand(), nullptr);
  EXPECT_EQ(HandScale(), 0.0f) << "the hand starts hidden";
  engine::Object* target = UiTarget("A", {300, 200});
  Step();
  Hand()->Show(target, false);
  ExpectHandAt({300, 200});
  const std::vector<float> grow = Approach(0, 1, TutorialHand::kShownScale);
  for (size_t i = 0; i < grow.size(); ++i) {
    Step();
    ASSERT_FLOAT_EQ(HandScale(), grow[i]) << "frame " << i;
  }
  EXPECT_EQ(HandScale(), 1.0f);
  EXPECT_GE(grow.size(), 2u);
  EXPECT_LT(grow[grow.size() - 2], TutorialHand::kShownScale);
  EXPECT_FALSE(Hand()->Running()) << "no pulse was asked for";
  Step(5);
  EXPECT_EQ(HandScale(), 1.0f) << "the hand stays still";
  // The first target moves: the shown hand does not follow it.
  target->transform().SetPosition(Vec3(500, 500, 0));
  Step(3);
  ExpectHandAt({300, 200});

  Hand()->Hide();
  const std::vector<float> shrink = Approach(1, 0, TutorialHand::kHiddenScale);
  for (size_t i = 0; i < shrink.size(); ++i) {
    Step();
    ASSERT_FLOAT_EQ(HandScale(), shrink[i]) << "frame " << i;
  }
  EXPECT_EQ(HandScale(), 0.0f);
  // Hiding a hidden hand finishes on its first frame.
  Hand()->Hide();
  Step();
  EXPECT_FALSE(Hand()->Running());
}

TEST_F(Tutorials, ThePulseStartsTheFrameAfterTheGrowInAndFollowsGameTime) {
  OpenQuiet();
  engine::Object* target = UiTarget("A", {300, 200});
  Hand()->Show(target, true);
  ASSERT_TRUE(StepUntil([] { return HandScale() == 1.0f; }, 3));
  EXPECT_EQ(HandScale(), 1.0f) << "the frame of the snap shows full size";
  for (int i = 0; i < 20; ++i) {
    Step();
    const float k = engine::math::Clamp01((std::sin(Hand()->animateClickSpeed * engine::Time::time()) + 1.0f) * 0.5f);
    ASSERT_NEAR(HandScale(), engine::math::Lerp(Hand()->minMaxAnimateClick.x, Hand()->minMaxAnimateClick.y, k), 1e-5f);
    ASSERT_TRUE(Hand()->Running()) << "a pulse never ends";
  }
}

TEST_F(Tutorials, TheMoveLoopGlidesToAMovingSecondTargetAndAnyOperationEndsIt) {
  OpenQuiet();
  engine::Ref<engine::Object> a = UiTarget("A", {200, 200});
  engine::Object* b = UiTarget("B", {700, 400});
  Hand()->ShowMove(a, b);
  ASSERT_TRUE(StepUntil([] { return HandScale() == 1.0f; }, 3));
  ExpectHandAt({200, 200});
  // The glide reads the second target every frame.
  b->transform().SetPosition(Vec3(800, 300, 0));
  float lastScale = 1;
  ASSERT_TRUE(StepUntil([&] {
    lastScale = HandScale();
    return lastScale < 1.0f;
  }, 3)) << "the glide ended and the shrink began";
  Vec2 p = HandAt();
  EXPECT_LT(std::abs(p.x - 800), TutorialHand::kArriveDistance);
  EXPECT_LT(std::abs(p.y - 300), TutorialHand::kArriveDistance);
  // Shrunk there, the hand pops in again at the first target.
  ASSERT_TRUE(StepUntil([] { return HandScale() == 0.0f; }, 3));
  Step(2);
  ExpectHandAt({200, 200});
  EXPECT_GT(HandScale(), 0.0f);
  // Show replaces the loop at once and continues from the present scale.
  const float now = HandScale();
  engine::Object* c = UiTarget("C", {100, 600});
  Hand()->Show(c, false);
  Step();
  EXPECT_GT(HandScale(), now);
  ASSERT_TRUE(StepUntil([] { return !Hand()->Running(); }, 3));
  Step(60);
  ExpectHandAt({100, 600});
  // A missing target keeps the running step: here the shrink goes on.
  Hand()->Hide();
  Step();
  engine::Object::DestroyImmediate(a.get());
  Hand()->Show(a, false);
  EXPECT_EQ(Hand()->target(), nullptr);
  ASSERT_TRUE(StepUntil([] { return !Hand()->Running(); }, 3));
  EXPECT_EQ(HandScale(), 0.0f);
}

TEST_F(Tutorials, ADestroyedSecondTargetEndsTheGlideAndHidesTheHand) {
  OpenQuiet();
  engine::Object* a = UiTarget("A", {200, 200});
  engine::Object* b = UiTarget("B", {900, 600});
  Hand()->ShowMove(a, b);
  ASSERT_TRUE(StepUntil([] { return HandScale() == 1.0f; }, 3));
  Step(2);  // gliding
  engine::Object::DestroyImmediate(b);
  engine::LogCapture logs;
  ASSERT_TRUE(StepUntil([] { return !Hand()->Running(); }, 3));
  EXPECT_EQ(HandScale(), 0.0f);
  Step(60);
  EXPECT_EQ(HandScale(), 0.0f) << "the loop does not pop in again";
  EXPECT_EQ(logs.Count("rror"), 0) << logs.Joined();
}

TEST_F(Tutorials, TheHandIsAWeakHandleReplacedWithTheScene) {
  OpenQuiet();
  engine::Ref<TutorialHand> first = TutorialHand::Instance;
  ASSERT_TRUE(first);
  Manager()->UI_ToMap();
  ASSERT_TRUE(StepUntil([&] { return !first && TutorialHand::Instance; }, 3));
  EXPECT_NE(TutorialHand::Instance.get(), nullptr);
}

// --- Tutorial points ---

TEST_F(Tutorials, APointStartsSkipsOrEndsAtItsFirstFrame) {
  OpenLevel(1);
  struct Row {
    const char* name;
    int stored;
    bool skipable, held;
    std::vector<std::string> heard;
    int storedAfter;
  };
  const std::vector<Row> rows = {
      {"new", 0, false, false, {"start"}, 0},
      {"done before", 1, false, false, {"skip", "end"}, 1},
      {"done before, skipable", 1, true, false, {"skip", "end"}, 1},
      {"skipable", 0, true, false, {"end"}, 0},
      {"skipable but held", 0, true, true, {"start"}, 0},
      {"stored 2 counts as new", 2, false, false, {"start"}, 2},
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string id = "Case" + std::to_string(n++);
    Preferences::SetInt("TutorPoint:" + id, r.stored);
    std::vector<std::string> heard;
    engine::Object* o = engine::Object::Create("Point");
    o->SetActive(false);
    auto* point = o->AddComponent<TutorPoint>();
    point->ID = id;
    point->skipable = r.skipable;
    point->onStart.AddListener([&] { heard.push_back("start"); });
    point->onSkip.AddListener([&] { heard.push_back("skip"); });
    point->onEnd.AddListener([&] { heard.push_back("end"); });
    if (r.held) point->NotSkip();
    o->SetActive(true);
    Step();
    EXPECT_EQ(heard, r.heard);
    EXPECT_EQ(Preferences::GetInt(point->Key(), 0), r.storedAfter);
    // End stores the step done, only while the point is active.
    heard.clear();
    o->SetActive(false);
    point->End();
    EXPECT_TRUE(heard.empty());
    o->SetActive(true);
    point->End();
    EXPECT_EQ(heard, std::vector<std::string>{"end"});
    EXPECT_EQ(Preferences::GetInt(point->Key(), 0), 1);
    engine::Object::DestroyImmediate(o);
  }
}

// --- The build tutorials of the first level, played by the pointer ---

TEST_F(Tutorials, TheFirstLevelTeachesAPlacementAMergeAndAMoveAndRemembersThem) {
  OpenFirstStart();
  // The hand-out: frame, propeller, frame, propeller. First the frame goes ahead of the driver.
  Part* frame = MergeGrid::FindPartByType(Type("Frame"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Part::CanMovePart(), frame) << "only the first frame can be dragged";
  ASSERT_NE(Hand(), nullptr);
  EXPECT_EQ(Hand()->target(), &frame->object());
  engine::Object* frameTarget = Find("Levels/Level1/Tutorial/PlaceFrame/Target");
  ASSERT_NE(frameTarget, nullptr);
  EXPECT_EQ(Hand()->targetTwo(), frameTarget);
  EXPECT_EQ(frameTarget->transform().position(), Grid::CellToWorld({1, 0}));
  // Dragging a propeller is refused while the step runs.
  DragScreen(AtMerge(1), AtMerge(3));
  EXPECT_EQ(PartsInMergeZone("Propeller"), 2);
  DragScreen(AtMerge(0), AtCell({1, 0}));
  ASSERT_EQ(Grid::PartAt({1, 0}), frame);
  EXPECT_EQ(Preferences::GetInt("TutorPoint:PlaceFrame", 0), 1);
  // Then the propellers merge.
  Step(2);
  Part* first = MergeGrid::FindPartByType(Type("Propeller"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Part::CanMovePart(), first);
  DragScreen(AtMerge(1), AtMerge(3));
  ASSERT_EQ(PartsInMergeZone("Propeller"), 1);
  EXPECT_EQ(Preferences::GetInt("TutorPoint:MergePropellers", 0), 1);
  // The new-part popup closes; the move step has started on the merged propeller.
  ASSERT_TRUE(Shown("Game/HUD/NewPart/NewPartWindow"));
  Click("Game/HUD/NewPart/NewPartWindow/Continue");
  Step(2);
  Part* propeller = MergeGrid::FindPartByType(Type("Propeller"));
  ASSERT_NE(propeller, nullptr);
  EXPECT_EQ(propeller->Level, 1);
  EXPECT_EQ(Part::CanMovePart(), propeller);
  engine::Object* target = Find("Levels/Level1/Tutorial/PlacePropeller/Target");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(Hand()->targetTwo(), target);
  DragScreen(AtWorld(propeller->transform().position()), AtCell({-2, 0}));
  ASSERT_EQ(Grid::PartAt({-2, 0}), propeller);
  EXPECT_EQ(Part::CanMovePart(), nullptr) << "the limit is lifted";
  EXPECT_EQ(Preferences::GetInt("TutorPoint:PlacePropeller", 0), 1);
  ASSERT_TRUE(StepUntil([] { return HandScale() == 0.0f && !Hand()->Running(); }, 3)) << "the hand went away";
}

TEST_F(Tutorials, TheSecondLevelsShopStepEndsAtTheFirstPurchase) {
  OpenLevel(1, 1, [] { Preferences::SetInt("Money", 100); });
  EXPECT_EQ(Hand()->target(), Find("Game/HUD/Shop/ShopPropeller/Buy"));
  ASSERT_TRUE(StepUntil([] { return HandScale() == 1.0f; }, 3));
  Click("Game/HUD/Shop/ShopPropeller/Buy");
  EXPECT_EQ(Preferences::GetInt("TutorPoint:BuyPropeller", 0), 1);
  ASSERT_TRUE(StepUntil([] { return HandScale() == 0.0f; }, 3));
}

// --- Each step's end condition and the limit it lifts ---

struct StepRig {
  engine::Object* root;
  std::vector<std::string> heard;
};

TEST_F(Tutorials, StepsEndOnTheirConditionAndMovePartTutorRaisesItsEventBeforeLiftingTheLimit) {
  OpenLevel(1);
  EmptyMergeZone();
  ASSERT_NE(MergeGrid::Instance()->SpawnPart(*Tpl("Wheel", 0)), nullptr);
  ASSERT_NE(MergeGrid::Instance()->SpawnPart(*Tpl("Wheel", 0)), nullptr);
  ASSERT_NE(MergeGrid::Instance()->SpawnPart(*Tpl("Rocket", 0)), nullptr);
  Step();
  engine::Object* rig = engine::Object::Create("Rig");
  auto* merge = rig->AddComponent<MergeTutor>();
  merge->partType = const_cast<PartType*>(Type("Wheel"));
  std::vector<std::string> heard;
  merge->OnEndTutor.AddListener([&] { heard.push_back("merged"); });

  // A missing part: the step returns at once.
  auto* missing = rig->AddComponent<MovePartTutor>();
  missing->partType = const_cast<PartType*>(Type("Umbrella"));
  missing->StartTutor();
  EXPECT_EQ(Part::CanMovePart(), nullptr);
  EXPECT_EQ(rig->FindChild("Target"), nullptr);

  merge->StartTutor();
  Part* firstWheel = MergeGrid::FindPartByType(Type("Wheel"));
  EXPECT_EQ(Part::CanMovePart(), firstWheel);
  // A new wheel one level up from anywhere ends it.
  MergeGrid::OnAddPart.Raise(firstWheel, false);
  EXPECT_TRUE(heard.empty()) << "same level: not yet";
  Part* wheel1 = MergeGrid::Instance()->SpawnPart(*Tpl("Wheel", 1));
  ASSERT_NE(wheel1, nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{"merged"});
  EXPECT_EQ(Part::CanMovePart(), nullptr);

  // The move step whose end event starts a move-in-grid step: that step's limit is lifted at
  // once, as documented.
  auto* move = rig->AddComponent<MovePartTutor>();
  move->partType = const_cast<PartType*>(Type("Rocket"));
  move->targetPos = {-2, 0};
  auto* grid = rig->AddComponent<MoveGridPartTutor>();
  grid->partCell = {-2, 0};
  grid->targetCell = {1, 0};
  move->OnEndMove.AddListener([&] {
    heard.push_back("moved");
    grid->StartTutor();
    heard.push_back(Part::CanMovePart() ? "limit set" : "no limit");
  });
  grid->OnEndTutor.AddListener([&] { heard.push_back(Part::CanMovePart() ? "grid end, limited" : "grid end, free"); });
  move->StartTutor();
  Part* rocket = MergeGrid::FindPartByType(Type("Rocket"));
  EXPECT_EQ(Part::CanMovePart(), rocket);
  DragScreen(AtWorld(rocket->transform().position()), AtCell({-2, 0}));
  ASSERT_EQ(Grid::PartAt({-2, 0}), rocket);
  EXPECT_EQ(heard, (std::vector<std::string>{"merged", "moved", "limit set"}));
  EXPECT_EQ(Part::CanMovePart(), nullptr) << "the limit the follow-up set was lifted after the event";
  // The move-in-grid step still waits: it ends at the rocket's first refresh in its target
  // cell, with its limit lifted before its event.
  Part::SetCanMovePart(rocket);
  DragScreen(AtCell({-2, 0}), AtCell({1, 0}));
  ASSERT_EQ(Grid::PartAt({1, 0}), rocket);
  EXPECT_EQ(heard.back(), "grid end, free");
  engine::Object::DestroyImmediate(rig);
}

TEST_F(Tutorials, BlockAllPartsAndTheRefusedMergeMessage) {
  OpenLevel(1);
  engine::Object* rig = engine::Object::Create("Rig");
  auto* block = rig->AddComponent<BlockAllParts>();
  block->Block(true);
  EXPECT_TRUE(Part::BlockAll());
  block->Block(false);
  EXPECT_FALSE(Part::BlockAll());
  int shown = 0;
  auto* message = rig->AddComponent<CantMergeMessage>();
  message->partType = const_cast<PartType*>(Type("Rocket"));
  message->OnShow.AddListener([&] { ++shown; });
  Part::OnCantMerge.Raise(Type("Wheel"));
  Part::OnCantMerge.Raise(Type("Rocket"));
  EXPECT_EQ(shown, 1);
  engine::Object::DestroyImmediate(rig);
  Part::OnCantMerge.Raise(Type("Rocket"));
  EXPECT_EQ(shown, 1) << "the torn-down message left no listener";
  // The scene's own message shows its note for frames.
  Part::OnCantMerge.Raise(Type("Frame"));
  EXPECT_TRUE(Shown("Game/HUD/CantMerge/Note"));
}

TEST_F(Tutorials, AReloadWhileAStepWaitsLeavesNoListenerBehind) {
  OpenFirstStart();
  ASSERT_NE(Part::CanMovePart(), nullptr) << "the first step waits";
  engine::Ref<MovePartTutor> old = engine::Object::FindComponent<MovePartTutor>();
  ASSERT_TRUE(old);
  Manager()->UI_ToMap();
  ASSERT_TRUE(StepUntil([&] { return !old && Manager(); }, 3));
  // A merge in the new scene reaches only the new scene's listeners: nothing fails.
  engine::LogCapture logs;
  Part::OnMerge.Raise(Type("Frame"), 1);
  MergeGrid::OnAddPart.Raise(nullptr, true);
  Step();
  EXPECT_EQ(logs.Count("rror"), 0) << logs.Joined();
}

}  // namespace
