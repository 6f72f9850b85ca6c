// Launch joints, joint damage and the connection search on real physics with the real templates.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/core/Log.h"
#include "game/vehicle/parts/GridPart.h"
#include "game/vehicle/parts/WheelPart.h"

using engine::Vec2i;
using engine::Vec3;

namespace {

const char* const kFrame = "prefabs/parts/Frame0";
const char* const kWheel = "prefabs/parts/Wheel0";

std::string BoxFields(float breakForce) {
  return "{\"BreakForce\": " + std::to_string(breakForce) +
         R"(, "Mass": 1, "Mesh": "builtin:box", "Materials": ["materials/Wood"], "DestroyForce": 1000000,
             "DestroySound": [{"Clip": "sounds/box_break"}]})";
}

using LaunchJoints = RunFixture;

// Two neighbours side by side: which of them makes the one joint, and with which force.
TEST_F(LaunchJoints, TheWeakerOfTwoFramesOrBoxesMakesTheOneJointAndOneSidedRulesJoinOnlyFromTheAcceptingSide) {
  enum class Kind { Frame, Box, Wheel };
  struct Case {
    const char* name;
    Kind first;
    float firstForce;
    Kind second;
    float secondForce;
    int firstJoints, secondJoints;
    float jointForce;  // of the one joint, when there is one
  };
  const Case cases[] = {
      {"frames 100 then 50", Kind::Frame, 100, Kind::Frame, 50, 0, 1, 50},
      {"frames 50 then 100", Kind::Frame, 50, Kind::Frame, 100, 1, 0, 50},
      {"frames tie 70: the first to run", Kind::Frame, 70, Kind::Frame, 70, 1, 0, 70},
      {"boxes 100 then 50", Kind::Box, 100, Kind::Box, 50, 0, 1, 50},
      {"frame 100 beside a box of 50: none", Kind::Frame, 100, Kind::Box, 50, 0, 0, 0},
      {"frame 100 beside a box of 100", Kind::Frame, 100, Kind::Box, 100, 1, 0, 100},
      {"frame 100 beside a box of 150", Kind::Frame, 100, Kind::Box, 150, 1, 0, 100},
      {"box 50 beside a frame 100: the frame joins", Kind::Box, 50, Kind::Frame, 100, 0, 0, 0},
      {"box 500 beside a wheel 80: the wheel joins", Kind::Box, 500, Kind::Wheel, 80, 0, 1, 80},
      {"wheel 80 beside a box 50: the wheel joins", Kind::Wheel, 80, Kind::Box, 50, 1, 0, 80},
  };
  struct Pair {
    Part* a;
    Part* b;
  };
  std::vector<Pair> pairs;
  int row = 0;
  auto make = [&](Kind k, float force, Vec2i cell) -> Part* {
    if (k == Kind::Box) return PlaceBox(cell, MakeBoxType("Box" + std::to_string(cell.x), BoxFields(force)));
    Part* p = Place(k == Kind::Frame ? kFrame : kWheel, cell);
    p->breakForce = force;
    return p;
  };
  // Each pair far from the others, placed in the order of the case.
  for (const Case& c : cases) {
    Vec2i left{row * 4, 0};
    Part* a = make(c.first, c.firstForce, left);
    Part* b = make(c.second, c.secondForce, left + Vec2i(1, 0));
    pairs.push_back({a, b});
    ++row;
  }
  Launch();
  Step();
  for (size_t i = 0; i < pairs.size(); ++i) {
    const Case& c = cases[i];
    Part* a = pairs[i].a;
    Part* b = pairs[i].b;
    EXPECT_EQ(a->Joints().size(), static_cast<size_t>(c.firstJoints)) << c.name;
    EXPECT_EQ(b->Joints().size(), static_cast<size_t>(c.secondJoints)) << c.name;
    Part* holder = c.firstJoints ? a : c.secondJoints ? b : nullptr;
    if (!holder) continue;
    engine::FixedJoint* j = holder->Joints().front().get();
    ASSERT_NE(j, nullptr) << c.name;
    EXPECT_EQ(j->breakForce, c.jointForce) << c.name;
    EXPECT_EQ(j->connectedBody.get(), (holder == a ? b : a)->MainBody()) << c.name;
    EXPECT_EQ(&j->object(), &holder->object()) << c.name << ": on the holder's own object";
    EXPECT_TRUE(j->isConnected()) << c.name;
    for (Part* p : {a, b}) {
      ASSERT_NE(p->MainBody(), nullptr) << c.name;
      EXPECT_FALSE(p->MainBody()->isKinematic) << c.name;
      EXPECT_EQ(p->MainBody()->interpolation, engine::Interpolation::Interpolate) << c.name;
    }
  }
}

TEST_F(LaunchJoints, TheUnbreakableRunMakesJointsWithoutBreakForceThatNoLoadWeakens) {
  DamageTable(0.5f, 0.1f);
  MoneyReward::UseChit = true;
  // A heavy frame standing on a pinned one: its joint carries its weight.
  Part* base = Place(kFrame, {0, 0});
  Part* top = Place(kFrame, {0, 1});
  base->breakForce = 1e9f;
  top->breakForce = 100;
  top->MainBody()->mass = 50;
  Launch();
  base->MainBody()->isKinematic = true;
  engine::LogCapture log;
  Step(30);
  ASSERT_EQ(top->Joints().size(), 1u);
  engine::FixedJoint* j = top->Joints().front().get();
  ASSERT_NE(j, nullptr);
  EXPECT_GT(glm::length(j->currentForce()), 400.0f) << "well above what a finite force of 100 would bear";
  EXPECT_TRUE(std::isinf(j->breakForce));
  EXPECT_FALSE(top->Broken());
  EXPECT_EQ(log.Count("Damage"), 0) << log.Joined();
}

// A frame of weight ≈ 600 N stands on a pinned one; its joint's break force is set from the force
// it carried in the last step, which the damage test reads before the next simulation.
TEST_F(LaunchJoints, AJointCarryingMoreThanItsThresholdLosesForceTimesTheMultipleAndSaysSoExactlyAtItDoesNot) {
  DamageTable(0.5f, 0.1f);
  Part* base = Place(kFrame, {0, 0});
  Part* top = Place(kFrame, {0, 1});
  base->breakForce = 1e9f;
  top->breakForce = 1e8f;
  top->MainBody()->mass = 600.0f / 9.81f;
  Launch();
  base->MainBody()->isKinematic = true;
  Step(40);
  ASSERT_EQ(top->Joints().size(), 1u);
  engine::FixedJoint* j = top->Joints().front().get();
  ASSERT_NE(j, nullptr);
  struct Case {
    const char* name;
    float (*breakForce)(float carried);
    bool weakened;
  };
  const Case cases[] = {
      {"1000 carrying about 600", [](float) { return 1000.0f; }, true},
      {"exactly at the threshold", [](float f) { return f / 0.5f; }, false},
      {"just under the threshold", [](float f) { return std::nextafter(f / 0.5f, 0.0f); }, true},
      {"twice the threshold", [](float f) { return 4 * f; }, false},
  };
  for (const Case& c : cases) {
    const float carried = glm::length(j->currentForce());
    ASSERT_NEAR(carried, 600.0f, 6.0f) << c.name;
    const float before = c.breakForce(carried);
    j->breakForce = before;
    engine::LogCapture log;
    Step();
    const std::string line = engine::Format("Damage {0}: {1}", top->object().name(), carried * 0.1f);
    if (c.weakened) {
      EXPECT_EQ(j->breakForce, before - carried * 0.1f) << c.name;
      EXPECT_EQ(log.Count(line), 1) << c.name << "\n" << log.Joined();
    } else {
      EXPECT_EQ(j->breakForce, before) << c.name;
      EXPECT_EQ(log.Count("Damage"), 0) << c.name << "\n" << log.Joined();
    }
  }
  // The Part's own figures: 1000 at 600 loses 60.
  j->breakForce = 1000;
  const float carried = glm::length(j->currentForce());
  Step();
  EXPECT_NEAR(1000 - j->breakForce, 60.0f, 0.6f) << carried;
}

TEST_F(LaunchJoints, ALongRunCanCapTheDamageLinesAndIsToldHowManyWereLeftOut) {
  DamageTable(0.5f, 1e-6f);
  Part* base = Place(kFrame, {0, 0});
  Part* top = Place(kFrame, {0, 1});
  base->breakForce = 1e9f;
  top->breakForce = 1e8f;
  Launch();
  base->MainBody()->isKinematic = true;
  Step(10);
  engine::FixedJoint* j = top->Joints().front().get();
  ASSERT_NE(j, nullptr);
  // Carrying well over half its break force every step, the joint is weakened every step.
  j->breakForce = 1.5f * glm::length(j->currentForce());
  Part::DamageLog().SetLimit(3, 1.0f);
  engine::LogCapture log;
  Step(40);  // 0.8 s: one window
  EXPECT_EQ(log.Count("Damage Frame0: "), 3) << log.Joined();
  EXPECT_EQ(Part::DamageLog().Suppressed(), 37);
  Step(15);  // into the next window: the count of the last one, then lines again
  EXPECT_EQ(log.Count("Damage: 47 lines left out"), 1) << log.Joined();
  EXPECT_EQ(log.Count("Damage Frame0: "), 6) << log.Joined();
  // Lifting the cap writes every line again.
  Part::DamageLog().SetLimit(0);
  log.Clear();
  Step(5);
  EXPECT_EQ(log.Count("Damage Frame0: "), 5);
}

TEST_F(LaunchJoints, AfterOneOfItsJointsBreaksAPartWeakensNoneOfTheOthers) {
  DamageTable(0.5f, 0.1f);
  SoundManager* sounds = Sounds();
  // The middle frame is the weakest: it holds the joint to the heavy frame at its right and to
  // the pinned base below it (slots in the order Up, Right, Down, Left).
  Part* base = Place(kFrame, {0, 0});
  Part* middle = Place(kFrame, {0, 1});
  Part* side = Place(kFrame, {1, 1});
  base->breakForce = side->breakForce = 1e9f;
  middle->breakForce = 1e6f;
  side->MainBody()->mass = 30;
  Launch();
  base->MainBody()->isKinematic = true;
  Step(10);
  ASSERT_EQ(middle->Joints().size(), 2u);
  // The broken joint's component goes at the end of its frame: held by handle.
  engine::Ref<engine::FixedJoint> right = middle->Joints()[0];
  engine::Ref<engine::FixedJoint> down = middle->Joints()[1];
  ASSERT_EQ(right->connectedBody.get(), side->MainBody());
  ASSERT_EQ(down->connectedBody.get(), base->MainBody());
  // Carrying more than half of a break force it still bears, the joint to the base is weakened.
  // The margin leaves room for the load to change from one step to the next: the weakened
  // joint still holds.
  auto loadDown = [&] {
    const float f = glm::length(down->currentForce());
    down->breakForce = 1.6f * f;
    return down->breakForce;
  };
  float set = loadDown();
  Step();
  ASSERT_TRUE(down && !down->isBroken()) << "the weakened joint holds";
  EXPECT_LT(down->breakForce, set) << "an unbroken part weakens its joint";
  engine::LogCapture log;
  right->breakForce = 0;
  Step();
  EXPECT_TRUE(middle->Broken());
  EXPECT_TRUE(!right || right->isBroken());
  // One break line ("<force> <name>"); the breaking joint's own damage line may come first.
  EXPECT_EQ(log.Count(" " + middle->object().name()) - log.Count("Damage " + middle->object().name()), 1)
      << log.Joined();
  EXPECT_TRUE(sounds->jointBreakSounds.front()->isPlaying());
  Step(10);
  set = loadDown();
  log.Clear();
  Step(3);
  ASSERT_TRUE(down);
  EXPECT_FALSE(down->isBroken());
  EXPECT_EQ(down->breakForce, set);
  EXPECT_EQ(log.Count("Damage"), 0) << log.Joined();
}

TEST_F(LaunchJoints, AJointWhoseConnectedBodyIsDestroyedBreaksWithItsNotificationSoTheHolderLosesItsStar) {
  SoundManager* sounds = Sounds();
  MainPart* holder = PlaceBox({0, 0}, Box("parts/boxes/WoodBox"), true);
  MainPart* strong = PlaceBox({1, 0}, Box("parts/boxes/MetalBox"));
  PlaceDriver({-1, 0});
  Launch();
  ASSERT_EQ(Part::PartCount(), 1);
  Step();
  ASSERT_EQ(holder->Joints().size(), 1u);
  ASSERT_EQ(holder->Joints()[0]->connectedBody.get(), strong->MainBody());
  engine::LogCapture log;
  engine::Object::Destroy(strong->MainBody());
  Step(2);
  EXPECT_TRUE(holder->Broken());
  EXPECT_FALSE(holder->UseStar());
  EXPECT_EQ(Part::PartCount(), 0);
  EXPECT_TRUE(sounds->jointBreakSounds.front()->isPlaying());
  EXPECT_EQ(log.Count(" " + holder->object().name()), 1) << log.Joined();
}

TEST_F(LaunchJoints, ABoxReachesTheDriverOnlyThroughBoxesOnItsAcceptedSides) {
  const BoxPartType* wood = Box("parts/boxes/WoodBox");
  struct Case {
    const char* name;
    bool connected;
  };
  const Case cases[] = {
      {"an isolated box", false},
      {"a box next to the driver", true},
      {"a box linked only through a frame piece", false},
      {"a box two boxes away", true},
      {"a box whose only side faces away from the driver", false},
  };
  std::vector<MainPart*> targets;
  for (int i = 0; i < 5; ++i) {
    Vec2i at{i * 6, 0};
    MainPart* box = PlaceBox(at, wood, true);
    targets.push_back(box);
    switch (i) {
      case 1: PlaceDriver(at + Vec2i(1, 0)); break;
      case 2:
        Place(kFrame, at + Vec2i(1, 0));
        PlaceDriver(at + Vec2i(2, 0));
        break;
      case 3:
        PlaceBox(at + Vec2i(0, 1), wood);
        PlaceBox(at + Vec2i(1, 1), wood);
        PlaceDriver(at + Vec2i(2, 1));
        break;
      case 4:
        box->connectionSides = DirectionFlags::Left;
        PlaceDriver(at + Vec2i(1, 0));
        break;
      default: break;
    }
  }
  ASSERT_EQ(Part::PartCount(), 5);
  int connected = 0;
  for (size_t i = 0; i < targets.size(); ++i) {
    EXPECT_EQ(Part::RecCheckPlayerConnection(targets[i]), cases[i].connected) << cases[i].name;
    EXPECT_TRUE(Part::RecCheckPart().empty()) << cases[i].name << ": the visited list is emptied";
    connected += cases[i].connected;
  }
  // At the late launch event the boxes that do not reach the driver lose their stars.
  Launch();
  for (size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i]->UseStar(), cases[i].connected) << cases[i].name;
  EXPECT_EQ(Part::PartCount(), connected);
  EXPECT_EQ(GameManager::OnLateGameStart.Count(), 0u) << "every check removed itself";
}

}  // namespace
