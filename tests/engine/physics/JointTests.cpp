/*
 * Checks joints by building bodies, connecting them, stepping the world and reading back forces,
 * angles, positions and break notifications. A joint is configured after AddComponent and connects
 * during a later step, so the tests step before reading its state. Breaks reach the joint's holder
 * through a callback, which a Recorder or a counter on that object notes. Timing matters
 * throughout: Destroy acts at the end of the frame, while DestroyImmediate acts at once, even
 * inside a callback.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

/// Lowers a joint's break force in its per-step callback at a chosen time.
class Weakener : public Component {
 public:
  Joint* joint = nullptr;
  float at = 0;
  float to = 0;
  // Negative until the limit has been lowered, then the fixed time of the step that did it.
  float doneAt = -1;
  void OnStep() override {
    // The small margin absorbs float rounding in the step time and is far below one 0.02 s step,
    // so it cannot fire a step early. The doneAt test makes this run once, which also keeps the
    // joint pointer from being used after the joint has broken.
    if (doneAt < 0 && Time::fixedTime() >= at - 1e-4f) {
      joint->breakForce = to;
      doneAt = Time::fixedTime();
    }
  }
};

TEST_F(PhysicsTest, JointForceIsInNewtons) {
  Object* box = Box("Hung", Vec3(0, 5, 0), 3);
  auto* j = box->AddComponent<FixedJoint>();  // to the world
  Steps(30);
  // A 3 kg load gives 29.4 N. The impulse of one 0.02 s step would be only about 0.59, so an
  // unconverted value fails clearly.
  EXPECT_NEAR(glm::length(j->currentForce()), 3 * 9.81f, 0.05f * 3 * 9.81f);
  EXPECT_NEAR(box->transform().position().y, 5.0f, 0.01f);
}

TEST_F(PhysicsTest, ChainOfFixedJointsHoldsUnderGravity) {
  Object* anchor = Box("Anchor", Vec3(0, 10, 0), 1);
  anchor->GetComponent<Rigidbody>()->isKinematic = true;
  Object* prev = anchor;
  std::vector<Object*> links;
  for (int i = 1; i <= 8; ++i) {
    Object* link = Box("Link", Vec3(0, 10 - i * 1.0f, 0), 2);
    // Each link holds the joint to its upper neighbour, so the load grows upward: the lowest joint
    // carries 2 kg, the top one 16 kg, about 157 N.
    auto* j = link->AddComponent<FixedJoint>();
    j->connectedBody = prev->GetComponent<Rigidbody>();
    links.push_back(link);
    prev = link;
  }
  Steps(150);
  for (size_t i = 0; i < links.size(); ++i) {
    EXPECT_NEAR(links[i]->transform().position().y, 10 - (i + 1) * 1.0f, 0.05f) << "link " << i;
    EXPECT_NEAR(links[i]->transform().position().x, 0.0f, 0.01f) << "link " << i;
    EXPECT_NEAR(math::Angle(links[i]->transform().rotation(), math::Identity()), 0.0f, 1.0f) << "link " << i;
  }
  // The top joint carries the whole chain.
  EXPECT_NEAR(glm::length(links[0]->GetComponent<FixedJoint>()->currentForce()), 8 * 2 * 9.81f, 0.05f * 8 * 2 * 9.81f);
}

TEST_F(PhysicsTest, JointLoadedPastBreakForceBreaksAtTheEndOfThatStepWithTheForce) {
  Object* box = Box("Heavy", Vec3(0, 5, 0), 10);
  auto* rec = box->AddComponent<Recorder>();
  auto* j = box->AddComponent<FixedJoint>();
  j->breakForce = 150;
  Steps(20);
  EXPECT_EQ(rec->breaks, 0) << "98 N is within the limit";
  auto* w = box->AddComponent<Weakener>();
  w->joint = j;
  // Due in the very next step, the single one run below.
  w->at = Time::fixedTime() + 0.02f;
  w->to = 50;
  // The Ref turns false once the joint is destroyed, so it can be tested afterwards, when the raw
  // pointer j must no longer be used.
  Ref<FixedJoint> joint(static_cast<FixedJoint*>(j));
  Steps(1);
  EXPECT_EQ(rec->breaks, 1);
  EXPECT_FLOAT_EQ(rec->breakTime, w->doneAt) << "broken in the step whose callback lowered the limit";
  // The notification reports the load the joint carried, not the limit of 50 it exceeded.
  EXPECT_NEAR(rec->breakForce, 98.1f, 5.0f);
  EXPECT_FALSE(joint) << "the broken joint is destroyed at the end of the frame";
  EXPECT_EQ(box->GetComponent<FixedJoint>(), nullptr) << "the joint component is gone after the frame";
  EXPECT_TRUE(box->GetComponent<Rigidbody>()->joints().empty());
  Steps(10);
  EXPECT_EQ(rec->breaks, 1);
  EXPECT_LT(box->transform().position().y, 4.9f) << "falls once free";
}

TEST_F(PhysicsTest, OverloadedJointBreaksInTheFirstStep) {
  Object* box = Box("Heavy", Vec3(0, 5, 0), 10);
  auto* rec = box->AddComponent<Recorder>();
  // Set before any step has run, so the limit has to count in the same step that first connects
  // the joint: 98 N against 50.
  box->AddComponent<FixedJoint>()->breakForce = 50;
  Steps(1);
  EXPECT_EQ(rec->breaks, 1);
  EXPECT_GT(rec->breakForce, 50);
}

TEST_F(PhysicsTest, ZeroBreakForceBreaksAtTheNextSimulationEvenWithoutLoad) {
  // Without gravity the joint carries practically nothing, so the break has to come from the zero
  // limit itself.
  Physics::SetGravity(Vec3(0));
  Object* a = Box("A", Vec3(0, 0, 0));
  Object* b = Box("B", Vec3(1, 0, 0));
  auto* rec = a->AddComponent<Recorder>();
  auto* j = a->AddComponent<FixedJoint>();
  j->connectedBody = b->GetComponent<Rigidbody>();
  Steps(3);
  ASSERT_TRUE(j->isConnected());
  j->breakForce = 0;
  j->breakTorque = 0;
  // Assigning the limits notifies nobody by itself; the break comes with the simulation step after
  // it.
  EXPECT_EQ(rec->breaks, 0);
  Steps(1);
  EXPECT_EQ(rec->breaks, 1);
}

TEST_F(PhysicsTest, HingeMotorReachesItsTargetVelocity) {
  Physics::SetGravity(Vec3(0));
  Object* wheel = Object::Create("Wheel");
  wheel->AddComponent<SphereCollider>();
  wheel->AddComponent<Rigidbody>()->mass = 2;
  auto* h = wheel->AddComponent<HingeJoint>();
  h->axis = Vec3(0, 0, 1);
  h->useMotor = true;
  h->motor.targetVelocity = 180;
  h->motor.force = 50;
  Steps(50);
  EXPECT_NEAR(h->velocity(), 180.0f, 4.0f);
  // The hinge speaks degrees and the rigidbody radians, hence the conversion: 180 degrees per
  // second is about 3.14 rad/s.
  EXPECT_NEAR(wheel->GetComponent<Rigidbody>()->angularVelocity().z * math::kRad2Deg, 180.0f, 4.0f)
      << "turns about the hinge axis, in its positive sense";
  float a0 = h->angle();
  Steps(2);
  // Wraps the difference into [-180, 180) in case the angle jumps between its ends. From 176 to
  // -176.8 the raw difference is -352.8; adding 540 gives 187.2, the remainder is unchanged, and
  // subtracting 180 leaves 7.2, the turn expected in 0.04 s.
  float turned = std::fmod(h->angle() - a0 + 540.0f, 360.0f) - 180.0f;
  EXPECT_NEAR(turned, 180 * 0.04f, 0.5f) << "the angle grows with a positive velocity";

  // Changed on a joint already running, so the new target must reach the live motor.
  h->motor.targetVelocity = -90;
  Steps(50);
  EXPECT_NEAR(h->velocity(), -90.0f, 3.0f);
}

TEST_F(PhysicsTest, HingeFreeSpinNeverBrakes) {
  Physics::SetGravity(Vec3(0));
  Object* wheel = Object::Create("Wheel");
  wheel->AddComponent<SphereCollider>();
  auto* rb = wheel->AddComponent<Rigidbody>();
  auto* h = wheel->AddComponent<HingeJoint>();
  h->axis = Vec3(0, 0, 1);
  h->useMotor = true;
  h->motor = {90, 100, true};
  // Connects the hinge before the spin is set, so the motor is already active when the body
  // exceeds its target.
  Steps(1);
  // Four times the motor's target of 90 degrees per second. A motor that braked would pull the
  // speed down toward 90; the limit of 300 leaves room for ordinary damping.
  rb->SetAngularVelocity(Vec3(0, 0, 360 * math::kDeg2Rad));
  Steps(10);
  EXPECT_GT(h->velocity(), 300.0f);
}

TEST_F(PhysicsTest, HingeSpringPullsTowardItsTargetAngle) {
  Physics::SetGravity(Vec3(0));
  Object* door = Box("Door", Vec3(0), 1);
  auto* h = door->AddComponent<HingeJoint>();
  h->axis = Vec3(0, 1, 0);
  h->useSpring = true;
  // The last value is the target angle in degrees, the one checked after 200 steps, or 4 s, of
  // settling.
  h->spring = {40, 4, 30};
  Steps(200);
  EXPECT_NEAR(h->angle(), 30.0f, 2.0f);
}

TEST_F(PhysicsTest, ConfigurableJointConnectedAtRunTimeLocksOnlyItsLockedAxes) {
  Physics::SetGravity(Vec3(0, -9.81f, 0));
  Object* base = Box("Base", Vec3(0, 5, 0));
  base->GetComponent<Rigidbody>()->isKinematic = true;
  Object* slider = Box("Slider", Vec3(2, 5, 0));
  // The bodies are simulated once before the joint exists, so the connection is made between
  // bodies already in the world.
  Steps(1);
  auto* j = slider->AddComponent<ConfigurableJoint>();
  j->connectedBody = base->GetComponent<Rigidbody>();
  j->axis = Vec3(0, 1, 0);  // joint x runs along world y: free to slide down
  j->xMotion = JointMotion::Free;
  j->yMotion = j->zMotion = JointMotion::Locked;
  j->angularXMotion = j->angularYMotion = j->angularZMotion = JointMotion::Locked;
  // Half a second of free fall is about 1.3 m, taking the slider from 5 to roughly 3.7 if the free
  // axis does not hold it.
  Steps(25);
  // Expressed relative to the base: the slider starts 2 m along x from it, at the same height.
  EXPECT_NEAR(j->connectedAnchor().x, 2.0f, 1e-4f) << "placed at the holder's anchor";
  EXPECT_LT(slider->transform().position().y, 4.0f);
  EXPECT_NEAR(slider->transform().position().x, 2.0f, 0.02f);
  EXPECT_NEAR(slider->transform().position().z, 0.0f, 0.02f);
}

TEST_F(PhysicsTest, DestroyingAJointedBodyBreaksItsJointsWithTheNotification) {
  Physics::SetGravity(Vec3(0));
  Object* a = Box("A", Vec3(0, 0, 0));
  Object* b = Box("B", Vec3(1, 0, 0));
  Object* c = Box("C", Vec3(2, 0, 0));
  auto* recA = a->AddComponent<Recorder>();
  auto* recC = c->AddComponent<Recorder>();
  a->AddComponent<FixedJoint>()->connectedBody = b->GetComponent<Rigidbody>();
  c->AddComponent<FixedJoint>()->connectedBody = b->GetComponent<Rigidbody>();
  b->AddComponent<FixedJoint>()->connectedBody = c->GetComponent<Rigidbody>();
  Steps(2);
  // A body lists the joints it holds as well as those that others connect to it: here A's, C's and
  // its own.
  ASSERT_EQ(b->GetComponent<Rigidbody>()->joints().size(), 3u);
  Object::Destroy(b);
  Steps(1);  // b goes at the end of this frame; its holders hear of it in the next step
  EXPECT_EQ(recA->breaks, 0);
  // C was part of two joints, the one it held and the one B held to it; both are off its list
  // before any holder is told.
  EXPECT_TRUE(c->GetComponent<Rigidbody>()->joints().empty()) << "the joints left the world at once";
  Steps(1);
  EXPECT_EQ(recA->breaks, 1);
  // One notification, not two: C hears of the joint it held, while B's joint went with B.
  EXPECT_EQ(recC->breaks, 1);
  EXPECT_TRUE(c->GetComponent<Rigidbody>()->joints().empty());
  Steps(5);
  // The holder going away takes its joint with it, and nobody is left to tell.
  Object* d = Box("D", Vec3(4, 0, 0));
  a->AddComponent<FixedJoint>()->connectedBody = d->GetComponent<Rigidbody>();
  Steps(2);
  // This time the holder goes and the connected body stays; D's list must not keep the vanished
  // joint.
  Object::DestroyImmediate(a);
  Steps(5);
  EXPECT_TRUE(d->GetComponent<Rigidbody>()->joints().empty());
}

TEST_F(PhysicsTest, JointToItselfOrToADestroyedBodyIsRefusedWithOneLine) {
  LogCapture log;
  Object* a = Box("A", Vec3(0));
  auto* self = a->AddComponent<FixedJoint>();
  self->connectedBody = a->GetComponent<Rigidbody>();
  Steps(5);
  // Five steps but a single line: the refusal is logged once, not each time the joint is
  // simulated.
  EXPECT_EQ(log.Count("connected to its own body"), 1);
  EXPECT_FALSE(self->isConnected());

  Object* gone = Box("Gone", Vec3(3, 0, 0));
  // Taken while the body is alive, so the joint below receives a reference to a destroyed body
  // rather than an unset one, which would attach it to the world.
  Ref<Rigidbody> goneBody = gone->GetComponent<Rigidbody>();
  Object::DestroyImmediate(gone);
  Object* b = Box("B", Vec3(0, 3, 0));
  auto* dangling = b->AddComponent<FixedJoint>();
  dangling->connectedBody = goneBody;
  Steps(5);
  EXPECT_EQ(log.Count("connected to a destroyed body"), 1);
  EXPECT_FALSE(dangling->isConnected());
  // Falling also shows that the refused joint did not pin B to the world instead.
  EXPECT_LT(b->transform().position().y, 3.0f) << "the world keeps stepping";
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(PhysicsTest, HingeLimitsStopTheMotor) {
  Physics::SetGravity(Vec3(0));
  Object* flap = Box("Flap", Vec3(0), 1);
  auto* h = flap->AddComponent<HingeJoint>();
  h->axis = Vec3(0, 1, 0);
  h->useMotor = true;
  h->motor = {120, 20, false};
  h->useLimits = true;
  h->limits = {-20, 25, 0};
  // At 120 degrees per second the flap reaches 25 in about 0.2 s; for the rest of the 2 s the
  // motor keeps pushing against the stop.
  Steps(100);
  EXPECT_NEAR(h->angle(), 25.0f, 1.5f);
  EXPECT_NEAR(h->velocity(), 0.0f, 2.0f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

/// Destroys whatever it touches, at once.
class Crusher : public Component {
 public:
  int crushed = 0;
  void OnContactBegin(const Contact& c) override {
    if (!c.object) return;
    ++crushed;
    // Runs while contact notifications are being delivered, so the object, its body and its joints
    // vanish in the middle of that delivery.
    Object::DestroyImmediate(c.object);
  }
};

TEST_F(PhysicsTest, DestroyingJointedBodiesInsideAContactCallbackIsSafe) {
  Object* floor = Floor(0);
  auto* crusher = floor->AddComponent<Crusher>();
  // A and B rest on the crusher from the start; C hangs clear of it.
  Object* a = Box("A", Vec3(0, 0.49f, 0));
  // With half a metre below its centre, the box overlaps the floor by 1 cm, so its contact begins
  // in the first step.
  Object* b = Box("B", Vec3(1, 0.49f, 0));
  Object* c = Box("C", Vec3(-3, 3, 0));
  c->GetComponent<Rigidbody>()->isKinematic = true;  // stays clear of the crusher
  auto* recC = c->AddComponent<Recorder>();
  a->AddComponent<FixedJoint>()->connectedBody = b->GetComponent<Rigidbody>();
  c->AddComponent<FixedJoint>()->connectedBody = a->GetComponent<Rigidbody>();
  Steps(1);
  EXPECT_EQ(crusher->crushed, 2);
  // Already told within the single step run so far, whereas after a deferred Destroy the holder
  // hears of it a step later.
  EXPECT_EQ(recC->breaks, 1) << "C's joint to A broke when A went";
  // Further steps would expose anything in the world that still referred to the destroyed bodies
  // or joints.
  Steps(20);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Global because the component is destroyed with its scene, and the count has to be read
// afterwards.
int g_unloadBreaks = 0;
class BreakCounter : public Component {
 public:
  void OnJointBreak(float) override { ++g_unloadBreaks; }
};

TEST_F(PhysicsTest, UnloadingASceneTellsNoHolderOfBrokenJoints) {
  g_unloadBreaks = 0;
  Scene* level = SceneManager::CreateScene("Level");
  // Makes the boxes created below belong to the level, so that unloading it takes both the body
  // and the holder.
  SceneManager::SetActiveScene(level);
  Object* body = Box("Body", Vec3(0));
  Object* holder = Box("Holder", Vec3(1, 0, 0));
  holder->AddComponent<BreakCounter>();
  holder->AddComponent<FixedJoint>()->connectedBody = body->GetComponent<Rigidbody>();
  Steps(2);
  // The runner's scene becomes active again first, so the level is not the active scene when it is
  // unloaded.
  SceneManager::SetActiveScene(&runner_.scene());
  SceneManager::UnloadScene(level);
  // Break notifications can arrive a step after the destruction, so the count is read only once
  // they have had time to show up.
  Steps(3);
  EXPECT_EQ(g_unloadBreaks, 0);
}

TEST_F(PhysicsTest, KinematicPartsJoinedThenReleasedFallAsOne) {
  // The run start: loose kinematic parts are joined to their neighbours, then made dynamic,
  // all in one callback.
  Floor(0);
  std::vector<Rigidbody*> parts;
  for (int i = 0; i < 4; ++i) {
    Object* p = Box("Part", Vec3(i * 1.0f, 3, 0), 1);
    auto* rb = p->GetComponent<Rigidbody>();
    rb->isKinematic = true;
    parts.push_back(rb);
  }
  Steps(10);
  // Joins each part to the previous one while all are still kinematic. No step runs between this
  // and the release below, so the joints first connect with the parts already dynamic.
  for (int i = 1; i < 4; ++i) parts[i]->object().AddComponent<FixedJoint>()->connectedBody = parts[i - 1];
  for (Rigidbody* rb : parts) {
    rb->isKinematic = false;
    rb->interpolation = Interpolation::Interpolate;
  }
  // The drop from 3 to the resting height of 0.5 takes about 0.7 s; the remaining time of the 2 s
  // lets the row settle.
  Steps(100);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(parts[i]->position().y, 0.5f, 0.03f) << i;
    // Unchanged 1 m spacing shows that the joints held the parts together through the fall and the
    // landing.
    EXPECT_NEAR(parts[i]->position().x, i * 1.0f, 0.03f) << i;
  }
}

}  // namespace
}  // namespace engine::test
