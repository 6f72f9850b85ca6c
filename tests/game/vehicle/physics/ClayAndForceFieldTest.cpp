// The sticky clay surface and the force field, with real physics.
#include <algorithm>

#include "SurfaceFixture.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/vehicle/physics/Clay.h"
#include "game/vehicle/physics/ForceField.h"

using engine::Object;
using engine::Vec3;

namespace {

class ClaySurface : public SurfaceFixture {
 protected:
  /// A clay slab whose top lies at y = 0.
  Clay* Slab(float force, float separate) {
    Object* o = Object::Create("Clay");
    o->transform().SetPosition(Vec3(0, -0.5f, 0));
    o->AddComponent<engine::BoxCollider>()->size = Vec3(20, 1, 20);
    auto* c = o->AddComponent<Clay>();
    c->clayForce = force;
    c->clayDistanceSeparate = separate;
    return c;
  }
  /// A ball of radius 0.5 and mass 1 just above the slab.
  engine::Rigidbody* Ball(float x = 0) {
    Object* o = Object::Create("Ball");
    o->transform().SetPosition(Vec3(x, 0.51f, 0));
    auto* rb = o->AddComponent<engine::Rigidbody>();
    o->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    return rb;
  }
  /// The highest the ball gets within `frames` after being thrown up at `speed`.
  float Throw(engine::Rigidbody* ball, float speed, int frames) {
    ball->SetVelocity(Vec3(0, speed, 0));
    float top = ball->position().y;
    for (int i = 0; i < frames; ++i) {
      Step();
      top = std::max(top, ball->position().y);
    }
    return top;
  }
};

TEST_F(ClaySurface, StoredNormalPointsOutOfTheClayTowardsTheStuckBody) {
  Clay* clay = Slab(20, 5);
  engine::Rigidbody* ball = Ball();
  Step(5);
  const Clay::RbPointPar* entry = clay->Entry(ball->object().GetComponent<engine::Collider>());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Rb.get(), ball);
  EXPECT_NEAR(glm::length(entry->Normal - Vec3(0, 1, 0)), 0, 1e-3f);
  EXPECT_NEAR(entry->Point.y, 0, 0.02f);
  // Held where it touched: at rest on the slab, not pushed off it.
  Step(50);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball->position().x, 0, 0.02f);
  EXPECT_EQ(clay->StuckCount(), 1u);
}

TEST_F(ClaySurface, PullsAStuckBodyBackAndLetsGoPastTheSeparation) {
  struct Case {
    const char* name;
    float force, separate, throwSpeed;
    bool held;
  };
  const Case cases[] = {
      {"no pull: a plain throw", 0, 100, 3, false},
      {"pulled back", 20, 5, 3, true},
      {"thrown past the tear-off distance", 20, 1.5f, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* slab = &Slab(c.force, c.separate)->object();
    engine::Rigidbody* ball = Ball();
    Step(10);
    const float top = Throw(ball, c.throwSpeed, 60);
    const Clay* clay = slab->GetComponent<Clay>();
    if (c.held) {
      EXPECT_LT(top, 0.5f + 0.2f);  // a plain throw at 3 m/s climbs about 0.46
      EXPECT_EQ(clay->StuckCount(), 1u);
      EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
    } else {
      EXPECT_GT(top, 0.5f + 0.4f);
      if (c.force > 0) {
        EXPECT_EQ(clay->StuckCount(), 0u);
      }
    }
    Object::DestroyImmediate(&ball->object());
    Object::DestroyImmediate(slab);
  }
}

TEST_F(ClaySurface, SeparationBelowOneReleasesAfterOnePull) {
  Clay* clay = Slab(20, 0.5f);
  engine::Rigidbody* ball = Ball();
  int stuckSteps = 0;
  for (int i = 0; i < 20; ++i) {
    Step();
    stuckSteps += clay->StuckCount() > 0;
  }
  // Stuck by the first contact's notification, let go in the next step's pull.
  EXPECT_EQ(stuckSteps, 1);
  EXPECT_EQ(clay->StuckCount(), 0u);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);  // it still rests on the slab
}

TEST_F(ClaySurface, NewContactMovesTheAnchorAndGoneBodiesAreDropped) {
  Clay* clay = Slab(5, 100);
  engine::Rigidbody* ball = Ball();
  Step(5);
  auto* collider = ball->object().GetComponent<engine::Collider>();
  ASSERT_NE(clay->Entry(collider), nullptr);
  // Lifted off and set down elsewhere: one entry, its anchor moved, the same body.
  ball->transform().SetPosition(Vec3(4, 3, 0));
  ball->SetVelocity(Vec3(0));
  Step(3);
  ball->transform().SetPosition(Vec3(4, 0.51f, 0));
  Step(3);
  ASSERT_EQ(clay->StuckCount(), 1u);
  EXPECT_NEAR(clay->Entry(collider)->Point.x, 4, 0.05f);
  EXPECT_EQ(clay->Entry(collider)->Rb.get(), ball);
  Object::DestroyImmediate(&ball->object());
  Step(2);
  EXPECT_EQ(clay->StuckCount(), 0u);
}

TEST_F(ClaySurface, ColliderWithoutBodyIsNotStuck) {
  // A lump of clay on a body, dropped onto a static floor: the floor has no body to hold.
  Object* floor = Object::Create("Floor");
  floor->transform().SetPosition(Vec3(0, -0.5f, 0));
  floor->AddComponent<engine::BoxCollider>()->size = Vec3(20, 1, 20);
  Object* lump = Object::Create("Lump");
  lump->transform().SetPosition(Vec3(0, 0.3f, 0));
  lump->AddComponent<engine::Rigidbody>();
  lump->AddComponent<engine::BoxCollider>()->size = Vec3(0.5f);
  auto* clay = lump->AddComponent<Clay>();
  clay->clayForce = 10;
  clay->clayDistanceSeparate = 5;
  Step(30);
  EXPECT_EQ(clay->StuckCount(), 0u);
}

using ForceFields = SurfaceFixture;

TEST_F(ForceFields, PushBodiesInsideAlongTheFieldsNegativeUpAxis) {
  struct Case {
    const char* name;
    Vec3 euler;
    Vec3 push;  // per unit of force
  };
  const Case cases[] = {{"upright: down", Vec3(0), Vec3(0, -1, 0)},
                        {"turned a quarter about the view axis: along +x", Vec3(0, 0, 90), Vec3(1, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* field = Object::Create("Field");
    field->transform().SetEulerAngles(c.euler);
    auto* box = field->AddComponent<engine::BoxCollider>();
    box->size = Vec3(4);
    box->isTrigger = true;
    field->AddComponent<ForceField>()->force = 10;
    auto body = [](Vec3 at) {
      Object* o = Object::Create("Body");
      o->transform().SetPosition(at);
      auto* rb = o->AddComponent<engine::Rigidbody>();
      rb->mass = 2;
      rb->useGravity = false;
      o->AddComponent<engine::SphereCollider>()->radius = 0.2f;
      return rb;
    };
    engine::Rigidbody* inside = body(Vec3(0));
    engine::Rigidbody* outside = body(Vec3(10, 0, 0));
    Object* wall = Object::Create("Static");  // a collider with no body inside is skipped
    wall->transform().SetPosition(Vec3(1.2f, 1.2f, 0));
    wall->AddComponent<engine::BoxCollider>()->size = Vec3(0.5f);
    Step(2);  // enter, then the first stay
    const Vec3 v0 = inside->velocity();
    Step(10);
    // 10 N on 2 kg for 10 steps of 0.02 s.
    EXPECT_NEAR(glm::length(inside->velocity() - v0 - c.push * 1.0f), 0, 1e-3f);
    EXPECT_NEAR(glm::length(outside->velocity()), 0, 1e-6f);
    for (Object* o : {field, &inside->object(), &outside->object(), wall}) Object::DestroyImmediate(o);
  }
}

}  // namespace
