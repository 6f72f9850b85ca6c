// Thrust parts and the umbrella during a run on real physics: the push of every physics step,
// the drive input after a break, the drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/parts/PropellerPart.h"
#include "game/vehicle/parts/RocketPart.h"
#include "game/vehicle/parts/UmbrellaPart.h"
#include "tests/game/vehicle/parts/ThrustFixture.h"

using engine::Vec2i;
using engine::Vec3;

namespace {

constexpr float kStep = 0.02f;

// Free in space: no gravity and no track, so the only outside force on a vehicle is its own. The
// tests hand the drive value just before each step.
class ThrustRun : public ThrustFixture {
 protected:
  ThrustRun() { engine::Physics::SetGravity({0, 0, 0}); }
  ~ThrustRun() override { engine::Physics::SetGravity({0, -9.81f, 0}); }

  /// Every body of `parts`' trees.
  static std::vector<engine::Rigidbody*> Bodies(const std::vector<Part*>& parts) {
    std::vector<engine::Rigidbody*> out;
    for (Part* p : parts)
      for (engine::Rigidbody* b : p->object().GetComponentsInChildren<engine::Rigidbody>()) out.push_back(b);
    return out;
  }
  static Vec3 Momentum(const std::vector<engine::Rigidbody*>& bodies) {
    Vec3 sum(0);
    for (const engine::Rigidbody* b : bodies) sum += b->velocity() * b->mass;
    return sum;
  }
  static void SetVelocity(const std::vector<engine::Rigidbody*>& bodies, Vec3 v) {
    for (engine::Rigidbody* b : bodies) b->SetVelocity(v);
  }
  /// The outside force on `bodies` over one physics step with all of them moving at `v`; `drive`
  /// is handed to `handler` just before the step.
  Vec3 ForceOverOneStep(const std::vector<engine::Rigidbody*>& bodies, Vec3 v, IRPMHandler* handler, float drive) {
    SetVelocity(bodies, v);
    const Vec3 before = Momentum(bodies);
    if (handler) handler->Fire(drive, true);
    Step();
    return (Momentum(bodies) - before) / kStep;
  }
};

TEST_F(ThrustRun, EveryPhysicsStepPushesByTheCurveAtTheSpeedFraction) {
  // A propeller left of a frame piece pushes towards +x.
  Part* frame = Place("prefabs/parts/Frame0", {0, 0});
  auto* p = Place<PropellerPart>("prefabs/parts/Propeller0", {-1, 0});
  p->force = 20;
  p->maxSpeed = 4;
  p->forceFormula = engine::AnimationCurve::Linear(0, 1, 1, 0.25f);
  LaunchHandDriven();
  Step();
  ASSERT_TRUE(p->Connected());
  const auto bodies = Bodies({frame, p});
  struct Case {
    float speed, factor;
    const char* what;
  };
  const Case cases[] = {
      {0, 1, "at rest"}, {2, 0.625f, "half speed"}, {4, 0.25f, "full speed"}, {9, 0.25f, "above it"},
      {-2, 0.625f, "backwards: the product's length"},
  };
  for (const Case& c : cases) {
    const Vec3 f = ForceOverOneStep(bodies, {c.speed, 0, 0}, p, 1);
    EXPECT_NEAR(f.x, 20 * c.factor, 0.05f) << c.what;
    EXPECT_NEAR(f.y, 0, 0.05f) << c.what;
  }
  EXPECT_NEAR(ForceOverOneStep(bodies, {0, 0, 0}, p, 0.5f).x, 10, 0.05f) << "half the drive";
  p->maxSpeed = 0;
  EXPECT_NEAR(ForceOverOneStep(bodies, {0, 0, 0}, p, 1).x, 20 * 0.25f, 0.05f) << "maxSpeed 0: the curve's end";
}

TEST_F(ThrustRun, ABrokenThrustPartReportsRpmZeroAndPushesNoMore) {
  Part* frame = Place("prefabs/parts/Frame0", {0, 0});
  auto* r = Place<RocketPart>("prefabs/parts/Rocket0", {-1, 0});
  LaunchHandDriven();
  Step();
  const auto rocket = Bodies({r});
  ASSERT_GT(ForceOverOneStep(Bodies({frame, r}), {0, 0, 0}, r, 1).x, 1.0f);
  int heard = 0;
  float last = -1;
  r->OnRpmChange().Add(engine::Delegate<float>([&](float v) { ++heard, last = v; }));
  r->BreakJoints();
  Step();
  ASSERT_TRUE(r->Broken());
  for (int i = 0; i < 3; ++i) {
    const Vec3 f = ForceOverOneStep(rocket, {0, 0, 0}, r, 1);
    EXPECT_LT(glm::length(f), 1e-3f) << i;
    EXPECT_EQ(r->RPM(), 0);
  }
  EXPECT_GE(heard, 3) << "still heard on every frame";
  EXPECT_EQ(last, 0);
}

TEST_F(ThrustRun, APartNotConnectedAtLaunchNeverPushes) {
  auto* p = Place<PropellerPart>("prefabs/parts/Propeller0", {0, 0});
  LaunchHandDriven();
  Step();
  EXPECT_FALSE(p->Connected());
  EXPECT_LT(glm::length(ForceOverOneStep(Bodies({p}), {0, 0, 0}, p, 1)), 1e-3f);
  EXPECT_EQ(p->RPM(), 0);
}

TEST_F(ThrustRun, TheUmbrellaHoldsBackMotionAgainstItsDirectionUntilItBreaks) {
  // On a frame below it the umbrella drags downwards: it holds back upward motion only.
  Part* frame = Place("prefabs/parts/Frame0", {0, -1});
  auto* u = Place<UmbrellaPart>("prefabs/parts/Umbrella0", {0, 0});
  u->brakeForce = 2;
  LaunchHandDriven();
  Step();
  const auto bodies = Bodies({frame, u});
  struct Case {
    Vec3 velocity;
    float drive;
    Vec3 force;
    const char* what;
  };
  const Case cases[] = {
      {{0, 3, 0}, 0, {0, -6, 0}, "rising, released"},
      {{0, 3, 0}, 0.5f, {0, -3, 0}, "rising, half held"},
      {{0, 3, 0}, 1, {0, 0, 0}, "rising, fully held"},
      {{0, -3, 0}, 0, {0, 0, 0}, "falling"},
      {{3, 0, 0}, 0, {0, 0, 0}, "sideways"},
  };
  for (const Case& c : cases) {
    const Vec3 f = ForceOverOneStep(bodies, c.velocity, u, c.drive);
    EXPECT_LT(glm::distance(f, c.force), 0.05f) << c.what << ": " << f.x << ", " << f.y;
  }
  u->BreakJoints();
  Step();
  ASSERT_TRUE(u->Broken());
  EXPECT_LT(glm::length(ForceOverOneStep(Bodies({u}), {0, 3, 0}, u, 0)), 1e-3f) << "broken: no drag";
  u->Fire(0.5f, true);
  Step();
  EXPECT_NEAR(u->renderer->GetBlendShapeWeight(0), 50, 1e-3f) << "the canopy still follows the drive";
}

}  // namespace
