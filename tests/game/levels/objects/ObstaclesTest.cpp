// Timed obstacles over their wait and release, the hammer's hinge target, the breakable wall,
// and the decor movers at known times. Frames of 0.25 s, exact in float.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelObjectsFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/Contact.h"
#include "engine/physics/HingeJoint.h"
#include "game/levels/objects/CycleObjects.h"
#include "game/levels/objects/Hummer.h"
#include "game/levels/objects/Jiggler.h"
#include "game/levels/objects/Mover.h"
#include "game/levels/objects/Rotator.h"
#include "game/levels/objects/Spikes.h"
#include "game/levels/objects/Wall.h"

using engine::Object;
using engine::Vec3;

namespace {

// Fixes the step at 0.25 s so that the tests can count in whole frames: a wait of 2.5 s ends in
// frame 10. The delays and release times used with it are multiples of that step; another step
// would shift the expected frames and values.
class Obstacles : public LevelObjectsFixture {
 protected:
  Obstacles() : LevelObjectsFixture(0.25f) {}
};

/// Writes down every call of the timer's hooks with the frame it came in.
class RecordingTimer : public Game::Obstacles::Timer {
 public:
  // Borrowed, not owned. The hooks write through it without a null check, so it has to be set
  // before the first frame and the vector has to outlive the last one.
  std::vector<std::string>* log = nullptr;
  int frame = 0;
  void OnFrame() override {
    // Counted before the base class runs, because the hooks are called from inside Timer::OnFrame
    // and have to log the current frame; the first frame is 1.
    ++frame;
    Timer::OnFrame();
  }

 protected:
  void TimerEnd() override { log->push_back(std::to_string(frame) + " wait ends"); }
  void ReleaseTimerEnd() override { log->push_back(std::to_string(frame) + " release ends"); }
  void Evaluate(float v) override {
    char text[32];
    std::snprintf(text, sizeof text, "%d at %.3f", frame, v);
    log->push_back(text);
  }
};

// Builds the timer on an inactive object and activates it last, so that the log and the times are
// in place before a hook can run.
RecordingTimer* MakeTimer(std::vector<std::string>& log, float offset, float delay, float release) {
  Object* o = LevelObjectsFixture::Inactive("Timer");
  auto* t = o->AddComponent<RecordingTimer>();
  t->log = &log;
  t->offset = offset;
  t->delay = delay;
  t->releaseTime = release;
  o->SetActive(true);
  return t;
}

TEST_F(Obstacles, TimerWaitsWithItsOffsetOnceThenReleasesUpToExactlyOneAndRepeats) {
  std::vector<std::string> log;
  MakeTimer(log, 0.5f, 2, 1);
  // 26 frames cover two full rounds: 10 of wait and 4 of release, then 8 of wait and 4 of release.
  // The end of a wait logs no value; the first fraction comes one frame later.
  Step(26);
  const std::vector<std::string> expected = {
      "10 wait ends",  // 2.5 s: delay + offset
      "11 at 0.250", "12 at 0.500", "13 at 0.750", "14 release ends", "14 at 1.000",
      "22 wait ends",  // 2 s later: no offset the second time
      "23 at 0.250", "24 at 0.500", "25 at 0.750", "26 release ends", "26 at 1.000",
  };
  // Comparing the whole log also fixes the order within a frame: the release end is reported
  // before the final value of 1.
  EXPECT_EQ(log, expected);
}

TEST_F(Obstacles, TimerWithoutReleaseTimeReleasesAtOnceAtOne) {
  struct Case {
    float offset, delay;
    std::vector<std::string> expected;
  };
  // With a delay of 1 s the wait ends in frame 4 and the whole release falls into frame 5, so the
  // next wait ends in frame 9.
  const Case cases[] = {
      {0, 1, {"4 wait ends", "5 release ends", "5 at 1.000", "9 wait ends", "10 release ends", "10 at 1.000"}},
      // No wait at all: every frame is a whole release.
      {0, 0, {"1 release ends", "1 at 1.000", "2 release ends", "2 at 1.000"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    RecordingTimer* t = MakeTimer(log, c.offset, c.delay, 0);
    // Two rounds of the wait's frames plus one release frame: (1 * 4 + 1) * 2 = 10 for a delay of
    // 1 s, and 2 for no delay.
    Step(static_cast<int>(c.delay * 4 + 1) * 2);
    EXPECT_EQ(log, c.expected) << "delay " << c.delay;
    EXPECT_EQ(t->ReleaseFraction(), 1.0f);
    // The log dies with this pass of the loop, so the timer must go now; otherwise the next case's
    // frames would write through a dangling pointer.
    Object::DestroyImmediate(&t->object());
  }
}

TEST_F(Obstacles, HammerMovesOnlyItsSpringTargetAndSwingsOnItsHinge) {
  Object* anchor = Box("Anchor", Vec3(0, 6, 0), Vec3(0.5f), 0, true);
  Object* hammer = Inactive("Hammer");
  hammer->transform().SetPosition(Vec3(0, 3, 0));
  hammer->AddComponent<engine::BoxCollider>()->size = Vec3(0.5f, 6, 0.5f);
  hammer->AddComponent<engine::Rigidbody>()->mass = 20;
  auto* hinge = hammer->AddComponent<engine::HingeJoint>();
  hinge->connectedBody = anchor->GetComponent<engine::Rigidbody>();
  // In the hammer's own space: 3 above its centre at y 3 puts the pivot at y 6, the centre of the
  // anchor box.
  hinge->anchor = Vec3(0, 3, 0);
  hinge->axis = Vec3(0, 0, 1);
  hinge->useSpring = true;
  // In order: spring, damper, target position. The first two must come through the release
  // unchanged, which is checked below.
  hinge->spring = {4000, 300, 0};
  auto* h = hammer->AddComponent<Hummer>();
  h->delay = 1;
  h->releaseTime = 1;
  h->startTargetRot = -30;
  h->endTargetRot = 60;
  // A curve that overshoots past 1 halfway: the target stays within the two angles.
  h->releaseCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
  hammer->SetActive(true);
  Step(4);  // the wait
  // The wait leaves the target at the 0 set above; the start angle of -30 is not written before
  // the release.
  EXPECT_EQ(hinge->spring.targetPosition, 0);
  Step(1);  // fraction 0.25: the curve at 0.75
  // With flat tangents the curve is halfway from 0 to 1.5 here, so the target is -30 + 0.75 * 90 =
  // 37.5.
  EXPECT_FLOAT_EQ(hinge->spring.targetPosition, 37.5f);
  Step(1);  // fraction 0.5: the curve at 1.5, held at the end angle
  // Unclamped, the curve's 1.5 would give -30 + 1.5 * 90 = 105, well past the end angle.
  EXPECT_FLOAT_EQ(hinge->spring.targetPosition, 60);
  Step(2);  // the release ends at exactly 1
  EXPECT_FLOAT_EQ(hinge->spring.targetPosition, 60);
  EXPECT_EQ(hinge->spring.spring, 4000);
  EXPECT_EQ(hinge->spring.damper, 300);
  // Held through the next wait, while the spring swings the hammer toward its target.
  float widest = 0;
  // Three frames only: the second wait ends in the fourth, and the release after it would move the
  // target again.
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_FLOAT_EQ(hinge->spring.targetPosition, 60);
    widest = std::max(widest, hinge->angle());
  }
  EXPECT_GT(widest, 30);
}

TEST_F(Obstacles, SpikesSlideAlongTheCurveAndHoldDuringTheWait) {
  Object* o = Inactive("Spikes");
  auto* s = o->AddComponent<Spikes>();
  s->delay = 0.5f;
  s->releaseTime = 1;
  s->startLocalPos = Vec3(0, -1, 0);
  s->endLocalPos = Vec3(0, 1, 4);
  o->SetActive(true);
  // Two frames of wait, four of release at one unit of z a frame, two frames held at the end, then
  // a new release from the start position: it jumps from 4 to 1 with no way back in between.
  const float expectedZ[] = {0, 0, 1, 2, 3, 4, 4, 4, 1};
  for (float z : expectedZ) {
    Step();
    EXPECT_NEAR(o->transform().localPosition().z, z, 1e-5f);
  }
}

TEST_F(Obstacles, WallBreaksOnlyAboveItsForce) {
  Object* wall = Box("Wall", Vec3(0, 1, 5), Vec3(6, 2, 0.5f));
  Object* debris = Object::Create("Wall debris");
  debris->SetActive(false);
  auto* w = wall->AddComponent<Wall>();
  w->breakForce = 30;
  w->debris = debris;
  engine::Contact c;
  // An impulse equal to breakForce must not break the wall; the comparison is strict. The hook is
  // called by hand because a simulated hit would not land on exactly 30.
  c.impulse = Vec3(0, 0, 30);
  w->OnContactBegin(c);
  EXPECT_TRUE(wall->activeSelf()) << "exactly at the force";
  // A real hit: a heavy box driven into it.
  Object* ram = Box("Ram", Vec3(0, 1, 0), Vec3(1), 200);
  // Without gravity the ram stays at the wall's height. It has 4.25 units to cover at 20 a second,
  // so it hits after about 0.21 s, inside the four frames below.
  ram->GetComponent<engine::Rigidbody>()->useGravity = false;
  ram->GetComponent<engine::Rigidbody>()->SetVelocity(Vec3(0, 0, 20));
  Step(4);
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_TRUE(debris->activeSelf());
  EXPECT_EQ(wall->GetComponent<Wall>(), nullptr) << "the wall's component goes at the end of the frame";
}

TEST(CycleTime, ShrinksByItsFactorNeverBelowTheMinimumAndAMinimumAboveWins) {
  struct Case {
    float time, reduce, minimum, next;
  };
  // In order: the plain product; 0.4 * 0.5 = 0.2 raised to the minimum 0.3; a factor above 1 that
  // may not lengthen the time; a minimum above the current time, which wins; and zero, which is
  // allowed.
  const Case cases[] = {
      {2, 0.5f, 0.3f, 1}, {0.4f, 0.5f, 0.3f, 0.3f}, {2, 1.5f, 0.3f, 2}, {1, 0.5f, 3, 3}, {1, 0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CycleObjects::NextCycleTime(c.time, c.reduce, c.minimum), c.next)
        << c.time << " " << c.reduce << " " << c.minimum;
}

TEST_F(Obstacles, CycleObjectsShowsEachItemOnceFasterEachTimeThenNothingAndKeepsTurning) {
  std::vector<std::unique_ptr<Object>> items;
  Object* stand = Inactive("Stand");
  auto* cycle = stand->AddComponent<CycleObjects>();
  cycle->cycleTime = 1;
  cycle->reduceTimePerCycle = 0.5f;
  cycle->minTimePerCycle = 0.75f;
  cycle->rotationSpeed = 10;
  for (const char* name : {"A", "B", "C"}) {
    // The vector keeps ownership of the detached items while the cycle list is given plain
    // pointers to them, so the vector has to live as long as the cycling.
    items.push_back(Object::CreateDetached(name));
    cycle->cycleList.emplace_back(items.back().get());
  }
  // Seeded before activation so that the run repeats. The checks below compare items with each
  // other and never name one, so they hold for any order.
  engine::Random::InitState(5);
  stand->SetActive(true);
  // What stands under the stand after each frame (a removed item is gone at the frame's end).
  std::vector<std::string> shown;
  for (int f = 0; f < 14; ++f) {
    Step();
    std::string names;
    for (size_t i = 0; i < stand->childCount(); ++i) names += stand->child(i)->name();
    shown.push_back(names);
  }
  // 1 s, then max(0.5, 0.75) = 0.75 s twice, then nothing.
  for (int f : {0, 1, 2, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(shown[static_cast<size_t>(f)].size(), 1u) << f;
  // The first item's 1 s is over in the fourth frame, index 3, where its successor already stands;
  // the later two get three frames apiece.
  EXPECT_EQ(shown[2], shown[0]);
  EXPECT_NE(shown[3], shown[2]);
  EXPECT_EQ(shown[5], shown[3]);
  EXPECT_NE(shown[6], shown[5]);
  EXPECT_NE(shown[6], shown[0]);
  EXPECT_EQ(shown[8], shown[6]);
  for (size_t f = 9; f < shown.size(); ++f) EXPECT_EQ(shown[f], "") << f;
  EXPECT_TRUE(cycle->cycleList.empty());
  // 14 frames at 10 degrees a second make 35 degrees, including the frames after the list ran
  // empty.
  EXPECT_NEAR(engine::math::ToEuler(stand->transform().localRotation()).y, 14 * 0.25f * 10, 1e-3f);
}

TEST_F(Obstacles, MoverAndRotatorFollowTheirAxes) {
  Object* m = Inactive("Mover");
  m->transform().SetPosition(Vec3(1, 2, 3));
  auto* mover = m->AddComponent<Mover>();
  mover->moveSpeed = 2;
  // Both axes get the full speed: in 1 s x and z grow by 2 apiece, with no scaling for the
  // diagonal, and y stays.
  mover->x = mover->z = true;
  Object* r = Inactive("Rotator");
  auto* rot = r->AddComponent<Rotator>();
  rot->rotationSpeed = 40;
  rot->y = true;
  m->SetActive(true);
  r->SetActive(true);
  Step(4);
  EXPECT_NEAR(glm::length(m->transform().position() - Vec3(3, 2, 5)), 0, 1e-5f);
  EXPECT_NEAR(engine::math::ToEuler(r->transform().localRotation()).y, 40, 1e-3f);
}

TEST_F(Obstacles, JigglerChannelsFollowTheirSinesAroundTheFirstFramePose) {
  Object* o = Inactive("Jiggly");
  // The pose is set before activation because the jiggler swings around the one it finds in its
  // first frame.
  o->transform().SetLocalPosition(Vec3(1, 2, 3));
  o->transform().SetLocalScale(Vec3(2));
  auto* j = o->AddComponent<Jiggler>();
  j->power = 0.5f;
  j->positionJigAmount = Vec3(0, 2, 0);
  j->rotationJigAmount = Vec3(0, 0, 40);
  j->positionFrequency = 2;   // phase 0.5 a frame
  j->rotationFrequency = 4;   // 1 a frame
  j->jigScale = false;
  o->SetActive(true);
  for (int frame = 1; frame <= 3; ++frame) {
    Step();
    // Base 2 plus amount 2 times the sine times power 0.5: about 2.479 in the first frame.
    float pos = 2 + 2 * std::sin(0.5f * static_cast<float>(frame)) * 0.5f;
    float roll = 40 * std::sin(1.0f * static_cast<float>(frame)) * 0.5f;
    EXPECT_NEAR(o->transform().localPosition().y, pos, 1e-4f) << frame;
    // The angle is expected in the range 0 to 360, so a negative roll would be wrapped before
    // comparing.
    EXPECT_NEAR(engine::math::ToEuler(o->transform().localRotation()).z, roll < 0 ? roll + 360 : roll, 1e-2f) << frame;
    EXPECT_EQ(o->transform().localScale(), Vec3(2)) << "scale channel off";
  }
  // The scale channel's phase ran while it was off: switched on, it is at 4 frames × 2.5.
  j->jigScale = true;
  Step();
  // Frequency and amount are the component's defaults. The phase of 10 gives about 2.027; a phase
  // started at the switch would be 2.5 and give about 1.970.
  EXPECT_NEAR(o->transform().localScale().y, 2 - 0.1f * std::sin(10.0f) * 0.5f, 1e-4f);
}

}  // namespace
