// The balloon tow with real physics: its hover on the build screen, its placement at launch, the
// speed ramp that starts with the run's first frame, the pull on the driver, and both track ends.
#include <gtest/gtest.h>

#include "LevelObjectsFixture.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/levels/objects/Balloon.h"

using engine::Object;
using engine::Vec3;

namespace {

class BalloonTow : public LevelObjectsFixture {
 protected:
  // Frames of 0.05 s: two physics steps come before each frame's updates.
  BalloonTow() : LevelObjectsFixture(0.05f) {}

  Balloon* MakeBalloon(float groundOffset = 4) {
    Object* o = Inactive("Balloon");
    o->AddComponent<engine::SphereCollider>();
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = true;
    auto* joint = o->AddComponent<engine::ConfigurableJoint>();
    joint->xMotion = joint->yMotion = joint->zMotion = engine::JointMotion::Limited;
    joint->linearLimit = 0.5f;
    Object* rope = Object::Create("Rope", o);
    rope->AddComponent<engine::LineRenderer>();
    auto* b = o->AddComponent<Balloon>();
    b->groundOffset = groundOffset;
    o->SetActive(true);
    return b;
  }
  /// The driver with a target for the rope.
  PlayerPart* TowedDriver(Vec3 at, bool gravity = true) {
    PlayerPart* d = Driver(at, gravity);
    Object::Create("Target", &d->object())->AddComponent<BallTarget>();
    return d;
  }
};

TEST_F(BalloonTow, HoversAboveTheDriverOnTheBuildScreenWithItsRopeToTheTarget) {
  StraightTrack(Vec3(0), 100);
  Balloon* b = MakeBalloon();
  Step();  // no driver yet: it stays where it is
  EXPECT_EQ(b->transform().position(), Vec3(0));
  PlayerPart* d = TowedDriver(Vec3(1, 3, 10), false);
  Step(10);
  Vec3 driver = d->transform().position();
  EXPECT_NEAR(glm::length(b->transform().position() - (driver + Vec3(0, 8, 0))), 0, 1e-4f);
  auto* rope = b->object().GetComponentInChildren<engine::LineRenderer>();
  ASSERT_EQ(rope->positions.size(), 2u);
  EXPECT_NEAR(glm::length(rope->positions[0] - (b->transform().position() - Vec3(0, 1, 0))), 0, 1e-4f);
  EXPECT_NEAR(glm::length(rope->positions[1] - BallTarget::Instance->transform().position()), 0, 1e-4f);
  // The driver goes between runs: the balloon waits where it is, no fault.
  Object::Destroy(&d->object());
  Step();
  Vec3 at = b->transform().position();
  Step(3);
  EXPECT_EQ(b->transform().position(), at);
}

TEST_F(BalloonTow, LaunchPutsItOnTheTrackAboveTheDriverAndTakesTheDriverOnItsJoint) {
  StraightTrack(Vec3(0, 0, 0), 100);
  PlayerPart* d = TowedDriver(Vec3(0.8f, 0.5f, 20));
  Balloon* b = MakeBalloon(4);
  Step();
  Launch();
  EXPECT_TRUE(b->Towing());
  EXPECT_NEAR(b->Distance(), 20, 0.05f);
  EXPECT_NEAR(glm::length(b->transform().position() - Vec3(0, 4, 20)), 0, 0.05f);
  EXPECT_TRUE(b->object().GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_EQ(b->object().GetComponent<engine::ConfigurableJoint>()->connectedBody.get(), d->MainBody());

  // The ramp advances with frame time: the first frame's steps come before any, and do not move.
  Step();
  EXPECT_NEAR(b->Distance(), 20, 0.05f) << "speed 0 before the run's first frame";
  EXPECT_NEAR(b->RampTimer(), 0.05f, 1e-6f);
  float before = b->Distance();
  Step();
  EXPECT_NEAR(b->Distance() - before, 2 * 0.02f * 30 * 0.05f, 1e-4f) << "two steps at 1.5 units a second";
  // Full speed after a second: 30 units a second along the track, pulling the driver with it.
  Step(25);
  EXPECT_EQ(b->RampTimer(), 1.0f);
  before = b->Distance();
  Step(10);  // 25 steps
  EXPECT_NEAR(b->Distance() - before, 25 * 0.02f * 30, 1e-3f);
  EXPECT_NEAR(b->transform().position().y, 4, 0.01f);
  EXPECT_GT(d->transform().position().z, 40) << "the driver is towed";
  EXPECT_NEAR(glm::length(d->transform().position() - b->transform().position()), 3.5f, 1.5f);
}

TEST_F(BalloonTow, PastEitherEndOfTheTrackItDriftsAlongWorldX) {
  struct Case {
    bool inverse;
    float startZ;
  };
  const Case cases[] = {{false, 95}, {true, 5}};
  for (const Case& c : cases) {
    SplineProgress* track = StraightTrack(Vec3(0), 100, "Road", c.inverse);
    TowedDriver(Vec3(0, 0.5f, c.startZ));
    Balloon* b = MakeBalloon(4);
    Step();
    Launch();
    Step(60);  // 3 s: far past the end
    Vec3 p = b->transform().position();
    EXPECT_GT(p.x, 20) << c.inverse;
    EXPECT_NEAR(p.z, c.inverse ? 0 : 100, 1) << c.inverse;
    EXPECT_TRUE(c.inverse ? b->Distance() <= 0 : b->Distance() >= 100) << c.inverse;
    GameManager::GameStarted = false;
    Object::DestroyImmediate(&b->object());
    Object::DestroyImmediate(&track->object());
    Object::DestroyImmediate(Object::Find("Driver"));
  }
}

TEST_F(BalloonTow, WithoutADriverOrTrackAtLaunchItStaysPut) {
  Balloon* b = MakeBalloon();
  engine::LogCapture log;
  Launch();
  EXPECT_FALSE(b->Towing());
  EXPECT_EQ(log.Count("no tow"), 1);
  Step(5);
  EXPECT_EQ(b->transform().position(), Vec3(0));
}

}  // namespace
