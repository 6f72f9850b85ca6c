/*
 * Builds small worlds of boxes, balls, floors and meshes, steps them, and checks motion, contacts,
 * ray and overlap queries and log lines. The usual path is that Floor, Box and Ball make the
 * objects, Steps advances the simulation, and transforms, velocities, raycasts or a Recorder
 * component show the outcome. One step is 0.02 s unless a test changes the frame delta, so
 * Steps(50) is one second. Expected numbers come from plain mechanics, with tolerances for what
 * the solver leaves over. Default boxes have an edge of 1 and default balls a radius of 0.5.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, BoxDroppedOnPlaneRestsOnItsFace) {
  Floor(0);
  // The height of 0.6 differs from the other edges, so a centre at 0.3 proves which face it rests
  // on; on another face it would be 0.5. The fall of 2.7 m takes about 37 steps and the rest is
  // for settling.
  Object* box = Box("Box", Vec3(0, 3, 0), 2, Vec3(1, 0.6f, 1));
  Steps(150);
  EXPECT_NEAR(box->transform().position().y, 0.3f, 0.02f);
  EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, BallAtRestReportsOneBeginImpactImpulseThenStayEveryStepAndOneExit) {
  Floor(0);
  // `h` is the free drop below the ball, so the centre starts at h + r.
  const float m = 2, h = 2, r = 0.5f;
  Object* ball = Ball("Ball", Vec3(0, h + r, 0), m, r);
  auto* rec = ball->AddComponent<Recorder>();
  auto* floorRec = Object::Find("Floor")->AddComponent<Recorder>();
  while (rec->begins == 0 && Time::fixedTime() < 3) Steps(1);
  // The wait above gives up after 3 s, so a contact that is never reported fails here instead of
  // looping forever.
  ASSERT_EQ(rec->begins, 1);
  // The impact: the begin step and the steps after it until the ball stops.
  Steps(10);
  float sum = 0;
  float g = 9.81f;
  for (size_t i = 0; i < rec->impulses.size(); ++i) {
    // Resting support is m·g·dt a step; the impact is what comes on top of it.
    float j = rec->impulses[i].y;
    // Support at rest is 2 * 9.81 * 0.02, about 0.39 a step, so the sum ends at the first value
    // under about 0.59. The first entry is always counted, however small it is.
    if (i > 0 && j < 1.5f * m * g * 0.02f) break;
    sum += j;
  }
  // Momentum at impact: the speed is sqrt(2 * 9.81 * 2), about 6.26 m/s, which gives about 12.5
  // for 2 kg.
  const float expected = m * std::sqrt(2 * g * h);
  EXPECT_NEAR(sum, expected, 0.15f * expected);
  EXPECT_GT(rec->impulses.front().y, 0) << "impulse is as received by the ball: upwards";
  EXPECT_NEAR(rec->last.points.at(0).normal.y, 1.0f, 1e-3f) << "normal points from the floor toward the ball";
  EXPECT_EQ(rec->last.object, Object::Find("Floor"));
  // The floor has no body, so the contact names its object but a null rigidbody.
  EXPECT_EQ(rec->last.rigidbody, nullptr);
  EXPECT_LT(floorRec->last.points.at(0).normal.y, -0.99f) << "the floor sees the normal from the ball toward it";

  // Counted from here, because the steps around the impact have already produced stays.
  int staysBefore = rec->stays;
  Steps(50);
  EXPECT_EQ(rec->stays - staysBefore, 50) << "a stay every step while it rests";
  EXPECT_EQ(rec->begins, 1);
  EXPECT_EQ(rec->exits, 0);

  // Lifts the ball off by moving its transform. Three steps are enough to report the exit but far
  // too few to fall back, so the begin count stays at 1.
  ball->transform().SetPosition(Vec3(0, 5, 0));
  Steps(3);
  EXPECT_EQ(rec->exits, 1);
  EXPECT_EQ(floorRec->exits, 1);
  EXPECT_EQ(rec->begins, 1);
}

TEST_F(PhysicsTest, ZeroMassOnDynamicBodyTakesTheMinimumWithOneLogLine) {
  LogCapture log;
  Floor(0);
  Object* ball = Ball("Light", Vec3(0, 2, 0), 0);
  Steps(20);
  EXPECT_EQ(log.Count("mass 0 is not positive"), 1);
  EXPECT_LT(ball->transform().position().y, 2.0f) << "the light body still falls";
  Object* kin = Ball("Kinematic", Vec3(3, 2, 0), 0);
  // Set before the body's first step, so its mass of 0 never counts as one for a dynamic body. The
  // single line still found below is the first ball's.
  kin->GetComponent<Rigidbody>()->isKinematic = true;
  Steps(5);
  EXPECT_EQ(log.Count("not positive"), 1) << "a kinematic body needs no mass";
  EXPECT_FLOAT_EQ(kin->transform().position().y, 2.0f);
}

TEST_F(PhysicsTest, NonFiniteForceOrPositionIsRefusedAndTheWorldKeepsStepping) {
  LogCapture log;
  Floor(0);
  Object* ball = Ball("Ball", Vec3(0, 3, 0));
  auto* rb = ball->GetComponent<Rigidbody>();
  Steps(1);
  rb->AddForce(Vec3(NAN, 0, 0));
  rb->AddForceAtPosition(Vec3(1, 0, 0), Vec3(0, INFINITY, 0));
  rb->MovePosition(Vec3(NAN));
  // One line for each of the three refused calls, though only one component, or only the point of
  // application, is bad in the first two.
  EXPECT_EQ(log.Count("non-finite"), 3);
  ball->transform().SetPosition(Vec3(0, NAN, 0));
  Steps(5);
  // Another bad position, not the same one again: the warning belongs to the transform staying
  // bad, not to the value.
  ball->transform().SetPosition(Vec3(0, NAN, 1));
  Steps(5);
  EXPECT_EQ(log.Count("transform is not finite"), 1) << "logged once while the transform stays bad";
  // Reads the body, not the transform: the bad value must not have reached the simulation.
  Vec3 p = rb->position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  // A finite position makes the body follow its transform again.
  ball->transform().SetPosition(Vec3(0, 3, 0));
  Steps(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << "the world kept stepping and the body landed";
}

TEST_F(PhysicsTest, CollisionMatrixFiltersContacts) {
  Object* floor = Floor(0);
  floor->SetLayer(9);
  Object* ignored = Ball("Ignored", Vec3(0, 1, 0));
  ignored->SetLayer(8);
  // The control: same floor, same height, but on a layer that still collides, so the fall of the
  // other ball must come from the matrix.
  Object* kept = Ball("Kept", Vec3(3, 1, 0));
  kept->SetLayer(10);
  auto* rec = ignored->AddComponent<Recorder>();
  Physics::IgnoreLayerCollision(8, 9);
  // Set as (8, 9) and read as (9, 8): the order of the pair does not matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  Steps(60);
  EXPECT_EQ(rec->begins, 0);
  EXPECT_LT(ignored->transform().position().y, -1.0f) << "fell through the floor";
  EXPECT_NEAR(kept->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, LayerMaskAndTriggerChoiceFilterRaycasts) {
  Object* near = Box("Near", Vec3(0, 0, 5));
  near->GetComponent<Rigidbody>()->isKinematic = true;
  near->SetLayer(8);
  Object* far = Object::Create("Far");
  far->transform().SetPosition(Vec3(0, 0, 10));
  // A collider without a Rigidbody, so the ray has to find static shapes too.
  far->AddComponent<BoxCollider>();
  far->SetLayer(9);
  Object* trigger = Object::Create("Trigger");
  trigger->transform().SetPosition(Vec3(0, 0, 2));
  trigger->AddComponent<BoxCollider>()->isTrigger = true;

  // Along z the ray meets the trigger at 1.5, Near at 4.5 and Far at 9.5. By default triggers are
  // passed over, so Near is the first hit.
  auto all = Physics::Raycast(Vec3(0), Vec3(0, 0, 1));
  ASSERT_TRUE(all);
  EXPECT_EQ(&all->collider->object(), near);
  EXPECT_EQ(all->rigidbody, near->GetComponent<Rigidbody>());
  EXPECT_NEAR(all->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(all->normal.z, -1.0f, 1e-3f);

  // The mask has one bit for each layer, so this ray sees layer 9 alone and passes through Near.
  auto masked = Physics::Raycast(Vec3(0), Vec3(0, 0, 1), Physics::kInfinity, 1u << 9);
  ASSERT_TRUE(masked);
  EXPECT_EQ(&masked->collider->object(), far);
  EXPECT_NEAR(masked->point.z, 9.5f, 1e-3f);

  // Near's front face is at 4.5, beyond the length of 4.
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 4.0f)) << "too short";
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), Physics::kInfinity, 1u << 12));

  auto withTriggers = Physics::Raycast(Vec3(0), Vec3(0, 0, 1), Physics::kInfinity, Layers::kAll, QueryTriggers::Collide);
  ASSERT_TRUE(withTriggers);
  EXPECT_EQ(&withTriggers->collider->object(), trigger);
}

TEST_F(PhysicsTest, OverlapSphereAndClosestPoint) {
  Object* a = Box("A", Vec3(0, 0, 0));
  Object* b = Box("B", Vec3(3, 0, 0));
  Box("C", Vec3(10, 0, 0));
  for (Object* o : {a, b}) o->GetComponent<Rigidbody>()->isKinematic = true;
  Collider* found[4] = {};
  // The sphere spans x from 0.3 to 2.7, so it reaches A, which ends at 0.5, and B, which starts at
  // 2.5, but not C.
  int n = Physics::OverlapSphere(Vec3(1.5f, 0, 0), 1.2f, found);
  ASSERT_EQ(n, 2);
  // The order of the results is not promised, so either one is accepted.
  EXPECT_TRUE((found[0] == a->GetComponent<Collider>() && found[1] == b->GetComponent<Collider>()) ||
              (found[1] == a->GetComponent<Collider>() && found[0] == b->GetComponent<Collider>()));
  Collider* one[1] = {};
  // The result is the number written, not the number of overlaps: two colliders match, but the
  // buffer has room for one.
  EXPECT_EQ(Physics::OverlapSphere(Vec3(1.5f, 0, 0), 1.2f, one), 1) << "never writes past the buffer";

  Collider* box = a->GetComponent<Collider>();
  // Each coordinate is limited to the box on its own: x from 5 down to 0.5, while y stays at 0.2.
  Vec3 p = box->ClosestPoint(Vec3(5, 0.2f, 0));
  EXPECT_NEAR(p.x, 0.5f, 1e-5f);
  EXPECT_NEAR(p.y, 0.2f, 1e-5f);
  // A point already inside comes back unchanged instead of moving to the surface.
  Vec3 inside = box->ClosestPoint(Vec3(0.1f, 0.1f, 0.1f));
  EXPECT_NEAR(inside.x, 0.1f, 1e-5f);

  Object* cap = Object::Create("Capsule");
  cap->transform().SetPosition(Vec3(0, 10, 0));
  auto* cc = cap->AddComponent<CapsuleCollider>();
  cc->radius = 0.5f;
  cc->height = 3;
  Vec3 top = cc->ClosestPoint(Vec3(0, 20, 0));
  // The height of 3 includes both round ends, so the top is 10 + 1.5.
  EXPECT_NEAR(top.y, 11.5f, 1e-4f);
}

TEST_F(PhysicsTest, ExplosionPushesBodiesAwayWithStrengthFallingWithDistance) {
  Physics::SetGravity(Vec3(0));
  Object* near = Box("Near", Vec3(2, 0, 0));
  Object* far = Box("Far", Vec3(0, 0, -4));
  Object* out = Box("Out", Vec3(0, 0, 20));
  Steps(1);
  for (Object* o : {near, far, out})
    o->GetComponent<Rigidbody>()->AddExplosionForce(500, Vec3(0), 10, 0, ForceMode::Impulse);
  Steps(1);
  Vec3 vn = near->GetComponent<Rigidbody>()->velocity();
  Vec3 vf = far->GetComponent<Rigidbody>()->velocity();
  EXPECT_GT(vn.x, 0);
  EXPECT_LT(vf.z, 0);
  // Nearest points at 1.5 m and 3.5 m: strength × 0.85 against × 0.65.
  EXPECT_NEAR(vn.x, 500 * 0.85f, 1.0f);
  EXPECT_NEAR(-vf.z, 500 * 0.65f, 1.0f);
  EXPECT_EQ(out->GetComponent<Rigidbody>()->velocity(), Vec3(0)) << "beyond the radius";
}

// A body held to the x-y plane: a push and a twist out of the plane do nothing, the same push
// and twist in the plane act as on a free body; lifting the flags frees it again.
TEST_F(PhysicsTest, ConstraintsFreezeTheNamedWorldAxesOnly) {
  Physics::SetGravity(Vec3(0));
  Object* held = Box("Held", Vec3(0, 0, 0));
  Object* free = Box("Free", Vec3(0, 0, 10));
  Rigidbody* h = held->GetComponent<Rigidbody>();
  Rigidbody* f = free->GetComponent<Rigidbody>();
  h->constraints = kFreezePositionZ | kFreezeRotationX | kFreezeRotationY;
  Steps(1);
  for (Rigidbody* b : {h, f}) {
    // VelocityChange leaves mass out of it, and both bodies get the same push and twist, so the
    // free one serves as the reference for the axes that are not frozen.
    b->AddForce(Vec3(3, 2, 5), ForceMode::VelocityChange);
    b->AddTorque(Vec3(1, 1, 1), ForceMode::VelocityChange);
  }
  Steps(10);
  EXPECT_NEAR(h->velocity().z, 0.0f, 1e-6f);
  EXPECT_NEAR(held->transform().position().z, 0.0f, 1e-6f);
  EXPECT_NEAR(h->angularVelocity().x, 0.0f, 1e-6f);
  EXPECT_NEAR(h->angularVelocity().y, 0.0f, 1e-6f);
  EXPECT_NEAR(h->velocity().x, f->velocity().x, 1e-4f);
  EXPECT_NEAR(h->velocity().y, f->velocity().y, 1e-4f);
  EXPECT_GT(h->angularVelocity().z, 0.1f) << "the turn about z is free";
  EXPECT_GT(f->velocity().z, 4.0f);
  EXPECT_GT(std::abs(f->angularVelocity().x), 0.1f);

  h->constraints = kFreezeNone;
  Steps(1);
  h->AddForce(Vec3(0, 0, 5), ForceMode::VelocityChange);
  Steps(1);
  // Expects 5, not 10: the push along z made while the axis was frozen was dropped, not stored.
  EXPECT_NEAR(h->velocity().z, 5.0f, 1e-3f) << "the flags lifted, the body moves along z again";
}

TEST_F(PhysicsTest, TriggerReportsBeginStayAndExitOnce) {
  Object* zone = Object::Create("Zone");
  zone->transform().SetPosition(Vec3(0, 5, 0));
  auto* bc = zone->AddComponent<BoxCollider>();
  bc->isTrigger = true;
  bc->size = Vec3(4, 2, 4);
  auto* zoneRec = zone->AddComponent<Recorder>();
  Object* ball = Ball("Ball", Vec3(0, 8, 0));
  auto* rec = ball->AddComponent<Recorder>();
  // The zone spans y 4 to 6 and there is no floor. The ball touches it after falling 1.5 m and is
  // clear after 4.5 m, so it is inside for about 20 steps and well past by the end.
  Steps(120);
  EXPECT_EQ(rec->triggerBegins, 1);
  EXPECT_EQ(rec->triggerExits, 1);
  EXPECT_GT(rec->triggerStays, 2);
  EXPECT_EQ(zoneRec->triggerBegins, 1);
  EXPECT_EQ(zoneRec->triggerExits, 1);
  EXPECT_EQ(rec->begins, 0) << "a trigger pushes nothing";
}

TEST_F(PhysicsTest, MovingAParentCarriesKinematicChildBodiesBeforeTheNextStep) {
  Object* root = Object::Create("Root");
  Object* child = Object::Create("Child", root);
  child->transform().SetLocalPosition(Vec3(1, 0, 0));
  child->AddComponent<BoxCollider>();
  auto* rb = child->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  Steps(1);
  root->transform().SetPosition(Vec3(0, 4, 0));
  // Hands the changed transforms to the bodies at once. The checks below run without a step in
  // between, so nothing but this call can have moved the child.
  Physics::SyncTransforms();
  EXPECT_NEAR(rb->position().y, 4.0f, 1e-5f);
  EXPECT_NEAR(rb->position().x, 1.0f, 1e-5f);
  auto hit = Physics::Raycast(Vec3(1, 10, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 4.5f, 1e-3f) << "queries see the moved body";
}

TEST_F(PhysicsTest, KinematicMovePushesDynamicBodies) {
  Physics::SetGravity(Vec3(0));
  Object* pusher = Box("Pusher", Vec3(0, 0, 0));
  auto* prb = pusher->GetComponent<Rigidbody>();
  prb->isKinematic = true;
  // Leaves a gap of 0.2 between the pusher's face at 0.5 and the ball's near side at 0.7, so they
  // do not touch at the start.
  Object* ball = Ball("Ball", Vec3(1.2f, 0, 0));
  Steps(1);
  for (int i = 1; i <= 25; ++i) {
    // 0.04 m in each 0.02 s step is 2 m/s, the velocity checked below, and 25 such moves end at x
    // = 1.
    prb->MovePosition(Vec3(0.04f * i, 0, 0));
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);
  // The pusher's face ends at 1.5, so a ball that was pushed has its centre near 2 or beyond. A
  // ball that was passed through would still be at 1.2.
  EXPECT_GT(ball->transform().position().x, 1.9f);
  EXPECT_NEAR(prb->velocity().x, 2.0f, 0.01f) << "the move's velocity";
}

TEST_F(PhysicsTest, InterpolatedBodyIsRenderedBetweenItsLastTwoSteps) {
  Physics::SetGravity(Vec3(0));
  Object* ball = Ball("Ball", Vec3(0));
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->interpolation = Interpolation::Interpolate;
  // A frame of 1/60 s is shorter than the 0.02 s physics step, so on some frames no step runs and
  // only interpolation can move the picture.
  runner_.SetDelta(1.0f / 60.0f);
  Steps(1);
  rb->SetVelocity(Vec3(6, 0, 0));
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    float x = ball->transform().position().x;
    float sim = rb->position().x;
    // The drawn position may lag the simulated one by one step at most, 6 * 0.02 = 0.12 m, and
    // never runs ahead of it.
    EXPECT_LE(x, sim + 1e-4f);
    EXPECT_GE(x, sim - 6 * 0.02f - 1e-4f);
  }
  // Rendered poses move every frame even on frames without a step.
  float a = ball->transform().position().x;
  Steps(1);
  float b = ball->transform().position().x;
  Steps(1);
  float c = ball->transform().position().x;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
}

TEST_F(PhysicsTest, DegenerateMeshesAreRefusedWithOneLineAndTheWorldKeepsStepping) {
  struct Case {
    const char* name;
    std::shared_ptr<CollisionMesh> mesh;
    const char* line;
  };
  // Each bad mesh is a valid grid with a single value spoiled, so only the check under test can
  // refuse it.
  auto nan = Grid(1);
  nan->vertices[2].y = NAN;
  auto outOfRange = Grid(1);
  outOfRange->indices[4] = 99;
  std::vector<Case> cases = {
      {"empty", std::make_shared<CollisionMesh>(), "has no triangles"},
      {"nan", nan, "non-finite vertex"},
      {"range", outOfRange, "index beyond"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so lines from an earlier mesh are not counted.
    LogCapture log;
    Object* ground = MeshGround(c.mesh, false);
    Object* ball = Ball("Ball", Vec3(0, 1, 0));
    Steps(10);
    EXPECT_EQ(log.Count(c.line), 1) << c.name;
    // Ten steps drop a free ball by about 0.2 m, from 1 to about 0.8; ground that held it would
    // keep it higher.
    EXPECT_LT(ball->transform().position().y, 0.9f) << c.name << ": nothing holds the ball, the world steps";
    // Both objects are removed and a step is run, so the next case starts with nothing in the way.
    Object::Destroy(ground);
    Object::Destroy(ball);
    Steps(1);
  }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST(PhysicsMaterialCombine, LaterModeWinsAndEachModeCombinesAsNamed) {
  struct Case {
    CombineMode a, b;
    float expected;
  };
  // With 0.2 and 0.8, average gives 0.5, minimum 0.2, multiply 0.16 and maximum 0.8. When the
  // modes differ, the one later in the order average, minimum, multiply, maximum is used, and the
  // last row shows that the order of the arguments has no influence.
  const Case cases[] = {
      {CombineMode::Average, CombineMode::Average, 0.5f},  {CombineMode::Average, CombineMode::Minimum, 0.2f},
      {CombineMode::Minimum, CombineMode::Multiply, 0.16f}, {CombineMode::Multiply, CombineMode::Maximum, 0.8f},
      {CombineMode::Maximum, CombineMode::Minimum, 0.8f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CombineMaterialValue(0.2f, c.a, 0.8f, c.b), c.expected)
        << static_cast<int>(c.a) << " with " << static_cast<int>(c.b);
}

TEST_F(PhysicsTest, MinimumCombineOfAFrictionlessMaterialSlidesFreely) {
  Floor(0);
  Object* sled = Box("Sled", Vec3(0, 0.5f, 0));
  // Minimum matters here: the smaller of 0 and the floor's friction is 0, where an average would
  // still brake the sled.
  sled->GetComponent<Collider>()->material = PhysicsMaterial::Make(0, 0, 0, CombineMode::Minimum, CombineMode::Minimum);
  Object* brick = Box("Brick", Vec3(0, 0.5f, 5));
  Steps(5);
  sled->GetComponent<Rigidbody>()->SetVelocity(Vec3(3, 0, 0));
  brick->GetComponent<Rigidbody>()->SetVelocity(Vec3(3, 0, 0));
  // Friction of 0.6 slows the brick by about 5.9 m/s², so it stops from 3 m/s in about half a
  // second. One second leaves a margin.
  Steps(50);
  EXPECT_NEAR(sled->GetComponent<Rigidbody>()->velocity().x, 3.0f, 0.05f);
  EXPECT_NEAR(brick->GetComponent<Rigidbody>()->velocity().x, 0.0f, 0.05f) << "the default 0.6 stops it";
}

TEST_F(PhysicsTest, SwitchedOffColliderTakesNoPartAndMovedStaticColliderIsFollowed) {
  Object* floor = Floor(0);
  auto* col = floor->GetComponent<Collider>();
  col->SetEnabled(false);
  // No step runs anywhere in this test: switching a collider or moving its object must show in the
  // very next query.
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0)));
  col->SetEnabled(true);
  floor->transform().SetPosition(Vec3(0, -3.5f, 0));
  auto hit = Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, -3.0f, 1e-3f);
}

TEST_F(PhysicsTest, DestroyedBodyLeavesItsCollidersStatic) {
  Object* shelf = Box("Shelf", Vec3(0, 2, 0), 1, Vec3(4, 0.2f, 4));
  shelf->GetComponent<Rigidbody>()->isKinematic = true;
  Steps(1);
  // Destroys the component alone. The shelf keeps its collider, which now has to carry on without
  // a body.
  Object::Destroy(shelf->GetComponent<Rigidbody>());
  Steps(1);
  Object* ball = Ball("Ball", Vec3(0, 3, 0));
  Steps(100);
  // The shelf's top is at 2 + 0.1, and the ball's radius adds 0.5.
  EXPECT_NEAR(ball->transform().position().y, 2.6f, 0.02f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(PhysicsTest, KinematicBodyBelowAFallingBodyIsCarriedAlong) {
  Object* parent = Box("Parent", Vec3(0, 10, 0));
  Object* child = Object::Create("Child", parent);
  child->transform().SetLocalPosition(Vec3(3, 0, 0));
  child->AddComponent<SphereCollider>();
  // A kinematic body under a dynamic parent: the simulation moves the parent, and the child has to
  // follow through the transform hierarchy.
  auto* crb = child->AddComponent<Rigidbody>();
  crb->isKinematic = true;
  Steps(30);
  float py = parent->transform().position().y;
  EXPECT_LT(py, 9.0f);
  // The parent's last move reaches the child's body only with this call, so it comes before the
  // body is read.
  Physics::SyncTransforms();
  EXPECT_NEAR(crb->position().y, py, 1e-4f);
  auto hit = Physics::Raycast(Vec3(3, 20, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, crb);
  EXPECT_NEAR(hit->point.y, py + 0.5f, 0.01f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(PhysicsTest, CentreOfMassMovesTheBodyFrameButNotTheObject) {
  Physics::SetGravity(Vec3(0));
  Object* o = Box("Offset", Vec3(1, 2, 3), 1, Vec3(2, 1, 1));
  auto* rb = o->GetComponent<Rigidbody>();
  Steps(1);
  rb->centerOfMass = Vec3(0.5f, 0, 0);
  Steps(1);
  // Moving the centre of mass shifts the frame the body is simulated in; the object itself must
  // not jump.
  EXPECT_NEAR(glm::length(o->transform().position() - Vec3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - Vec3(1.5f, 2, 3)), 0.0f, 1e-5f);
  // A push through the centre of mass turns nothing; one through the object's origin does.
  rb->AddForceAtPosition(Vec3(0, 10, 0), rb->worldCenterOfMass(), ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-5f);
  // The origin lies 0.5 beside the centre of mass, so the same push now has a lever arm and turns
  // the box.
  rb->AddForceAtPosition(Vec3(0, 10, 0), o->transform().position(), ForceMode::Impulse);
  Steps(1);
  EXPECT_GT(glm::length(rb->angularVelocity()), 0.1f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(PhysicsTest, MeshOnABodyTurnedDynamicCollidesAsItsHull) {
  Floor(0);
  // A unit cube as a mesh: concave while kinematic, its hull once dynamic.
  auto cube = std::make_shared<CollisionMesh>();
  // The bits of i choose the corner, lowest bit for x, then y, then z: i = 5 is binary 101, which
  // gives (0.5, -0.5, 0.5).
  for (int i = 0; i < 8; ++i) cube->vertices.emplace_back((i & 1) - 0.5f, ((i >> 1) & 1) - 0.5f, ((i >> 2) & 1) - 0.5f);
  cube->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  Object* o = Object::Create("MeshBody");
  o->transform().SetPosition(Vec3(0, 2, 0));
  o->AddComponent<MeshCollider>()->mesh = cube;
  auto* rb = o->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  Steps(10);
  EXPECT_FLOAT_EQ(o->transform().position().y, 2.0f);
  auto hit = Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  // A face index shows that the ray met single triangles, so the hull is not yet in use.
  EXPECT_GE(hit->faceIndex, 0) << "a triangle mesh while kinematic";
  // Switched after the body has already been stepped, so its shape must be replaced while the
  // world is running.
  rb->isKinematic = false;
  Steps(100);
  EXPECT_NEAR(o->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(PhysicsTest, GravitySetAtRunTimeActsOnBodiesAlreadyFalling) {
  Object* ball = Ball("Ball", Vec3(0, 50, 0));
  auto* rb = ball->GetComponent<Rigidbody>();
  Object* floating = Ball("Floating", Vec3(5, 50, 0));
  floating->GetComponent<Rigidbody>()->useGravity = false;
  Steps(10);
  // Ten steps are 0.2 s, so the speed is about -1.96.
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.2f, 0.01f);
  Physics::SetGravity(Vec3(0, -20, 0));
  EXPECT_EQ(Physics::gravity(), Vec3(0, -20, 0));
  // Measured from here, so that the speed gained under the old gravity does not count; the new one
  // adds -4 in 0.2 s.
  float v0 = rb->velocity().y;
  Steps(10);
  EXPECT_NEAR(rb->velocity().y - v0, -20 * 0.2f, 0.01f);
  EXPECT_EQ(floating->GetComponent<Rigidbody>()->velocity(), Vec3(0));
}

}  // namespace
}  // namespace engine::test
