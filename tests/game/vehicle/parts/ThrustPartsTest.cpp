// Thrust parts and the umbrella: the drive input, the thrust over the speed fraction, the drag,
// the canopy and the three effects that follow the drive value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/vehicle/parts/PropellerPart.h"
#include "game/vehicle/parts/RPMParticleEffect.h"
#include "game/vehicle/parts/RocketPart.h"
#include "game/vehicle/parts/TurboAnimator.h"
#include "game/vehicle/parts/TurboAudio.h"
#include "game/vehicle/parts/UmbrellaPart.h"
#include "tests/game/vehicle/parts/ThrustFixture.h"

using engine::Vec2i;
using engine::Vec3;

namespace {

// Stands for an unusable maxSpeed in the tables and for "no value yet" in RpmLog. It equals
// nothing, itself included, so a comparison with it cannot pass by accident.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Compares by distance, so one tolerance covers all three axes together. A NaN component makes the
// distance NaN and the check fails.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what, float tolerance = 1e-4f) {
  EXPECT_LT(glm::distance(actual, expected), tolerance)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class ThrustParts : public ThrustFixture {
 protected:
  /// A propeller standing on a frame piece (so it pushes straight up), launched and connected.
  PropellerPart* LaunchedPropeller() {
    // The frame piece goes in before the propeller so there is a neighbour to connect to, and the
    // launch comes last because Fire is ignored until the part is connected. The hand-driven
    // launch keeps the vehicle root from overwriting the values the tests pass to Fire during
    // later steps.
    Frames({0, 0}, {kBelow});
    auto* p = Place<PropellerPart>("prefabs/parts/Propeller0", {0, 0});
    LaunchHandDriven();
    EXPECT_TRUE(p->Connected());
    return p;
  }
  /// Counts every `OnRpmChange` of `part` and keeps the last value.
  struct RpmLog {
    int calls = 0;
    float last = kNaN;
  };
  // The delegate keeps a reference to `log` and nothing here removes it, so `log` has to stay
  // alive for as long as `part` may still raise the event.
  static void Listen(TurboPart& part, RpmLog& log) {
    part.OnRpmChange().Add(engine::Delegate<float>([&log](float v) {
      ++log.calls;
      log.last = v;
    }));
  }
};

// The fraction is length(velocity * direction) / maxSpeed, clamped to 1. Taking a length drops the
// sign, so -2 along a unit axis with maxSpeed 4 gives 0.5. On the diagonal, speed 4 is (2.83,
// 2.83, 0); times (0.71, 0.71, 0) that is (2, 2, 0), whose length 2.83 over 4 gives 0.71. A zero,
// negative or NaN maxSpeed yields 1, even at rest.
TEST(TurboPartFormula, SpeedFractionIsTheComponentWiseProductOverMaxSpeed) {
  struct Case {
    Vec3 velocity, direction;
    float maxSpeed, ratio;
    const char* what;
  };
  const Vec3 diagonal = glm::normalize(Vec3(1, 1, 0));
  const Case cases[] = {
      {{0, 0, 0}, {0, 1, 0}, 4, 0, "at rest"},
      {{0, 2, 0}, {0, 1, 0}, 4, 0.5f, "half speed"},
      {{0, 4, 0}, {0, 1, 0}, 4, 1, "full speed"},
      {{0, 9, 0}, {0, 1, 0}, 4, 1, "above: clamped"},
      {{0, -2, 0}, {0, 1, 0}, 4, 0.5f, "backwards counts as speed too"},
      {{3, 0, 0}, {0, 1, 0}, 4, 0, "across"},
      // Along a diagonal the product's length is 1/√2 of the speed, where the projection would
      // give all of it.
      {diagonal * 4.0f, diagonal, 4, std::sqrt(0.5f), "along a diagonal"},
      {{0, 2, 0}, {0, 1, 0}, 0, 1, "maxSpeed 0"},
      {{0, 0, 0}, {0, 1, 0}, 0, 1, "maxSpeed 0 at rest (0/0)"},
      {{0, 2, 0}, {0, 1, 0}, -3, 1, "negative maxSpeed"},
      {{0, 2, 0}, {0, 1, 0}, kNaN, 1, "NaN maxSpeed"},
  };
  for (const Case& c : cases) {
    const float r = TurboPart::SpeedRatio(c.velocity, c.direction, c.maxSpeed);
    // Checked apart from the value so that a 0/0 slipping through is reported as NaN and not just
    // as a wrong number.
    EXPECT_FALSE(std::isnan(r)) << c.what;
    EXPECT_NEAR(r, c.ratio, 1e-5f) << c.what;
  }
}

TEST_F(ThrustParts, ThrustIsTheCurveAtTheSpeedFractionTimesForceTimesRpm) {
  PropellerPart* p = LaunchedPropeller();
  // Force, maxSpeed and curve replace the template's own values, so the expected numbers do not
  // depend on the designer data.
  p->force = 10;
  p->maxSpeed = 4;
  // The curve falls from 1 at rest to 0.25 at full speed. At velocity 2 the fraction is 2/4 = 0.5,
  // the curve gives 0.625, and the thrust is 10 * 0.625 = 6.25 at full drive.
  p->forceFormula = engine::AnimationCurve::Linear(0, 1, 1, 0.25f);
  p->Fire(1, true);
  struct Case {
    Vec3 velocity;
    float factor;  // the curve's value
    const char* what;
  };
  const Case cases[] = {
      {{0, 0, 0}, 1, "at rest: the curve's start"},
      {{0, 2, 0}, 0.625f, "half speed"},
      {{0, 4, 0}, 0.25f, "full speed: the curve's end"},
      {{0, 12, 0}, 0.25f, "beyond full speed"},
      {{5, 0, 0}, 1, "moving across the thrust"},
  };
  for (const Case& c : cases) ExpectNear(p->ThrustForce(c.velocity), Vec3(0, 10 * c.factor, 0), c.what);

  p->Fire(0.5f, true);
  ExpectNear(p->ThrustForce({0, 0, 0}), {0, 5, 0}, "half the drive, half the thrust");

  // No designer speed scale: the curve's end, never a division by zero.
  for (float bad : {0.0f, -1.0f, kNaN}) {
    // An unusable maxSpeed counts as fraction 1 even at zero velocity, so the curve gives 0.25.
    // The drive is still 0.5 from the Fire above: 10 * 0.25 * 0.5 = 1.25.
    p->maxSpeed = bad;
    const Vec3 f = p->ThrustForce({0, 0, 0});
    EXPECT_TRUE(std::isfinite(f.y)) << bad;
    ExpectNear(f, {0, 10 * 0.25f * 0.5f, 0}, "maxSpeed " + std::to_string(bad));
  }
}

TEST_F(ThrustParts, FireIsHeardOnEveryCallOnceConnectedAndIgnoredBefore) {
  Frames({0, 0}, {kBelow});
  auto* p = Place<PropellerPart>("prefabs/parts/Propeller0", {0, 0});
  RpmLog log;
  // Listening starts before the launch, so the count of 2 further down also proves that neither
  // the early Fire nor the launch itself raised the event.
  Listen(*p, log);
  p->Fire(1, true);
  EXPECT_EQ(p->RPM(), 0) << "before the launch the part is not connected";
  EXPECT_EQ(log.calls, 0);

  Launch();
  p->Fire(0.3f, true);
  p->Fire(0.3f, false);  // the same value, and the hold flag plays no part
  EXPECT_EQ(log.calls, 2);
  EXPECT_FLOAT_EQ(log.last, 0.3f);
  EXPECT_FLOAT_EQ(p->RPM(), 0.3f);
}

TEST_F(ThrustParts, APartWhoseConnectionSidesFaceNoNeighbourStaysAtRpmZeroAllRun) {
  struct Case {
    DirectionFlags sides;
    std::vector<Vec2i> neighbors;
    bool connected;
    const char* what;
  };
  // The propeller faces Up on a neighbour below, so its own Down side is the grid's Down.
  const Case cases[] = {
      {DirectionFlags::Down, {kBelow}, true, "its underside on the neighbour"},
      {DirectionFlags::Up, {kBelow}, false, "only its top side joins"},
      {DirectionFlags::Up | DirectionFlags::Right | DirectionFlags::Down | DirectionFlags::Left, {}, false,
       "no neighbour at all"},
  };
  for (const Case& c : cases) {
    Frames({0, 0}, c.neighbors);
    auto* p = Place<PropellerPart>("prefabs/parts/Propeller0", {0, 0});
    // The sides are changed after placing but before the launch, because the connection checked
    // below has to reflect them.
    p->connectionSides = c.sides;
    Launch();
    p->Fire(1, true);
    EXPECT_EQ(p->Connected(), c.connected) << c.what;
    EXPECT_EQ(p->RPM(), c.connected ? 1.0f : 0.0f) << c.what;
    // Launch left GameStarted true. Resetting it and emptying the grid gives the next case an
    // unlaunched run with cell {0, 0} free again.
    GameManager::GameStarted = false;
    ClearGrid();
  }
}

// The force points along the umbrella's direction with size speed * cos * control * brake, where
// cos is taken against the opposite of that direction; without such a component it is zero.
// Velocity (3, 3, 0) has speed 4.24, and times cos 45° that is 3, so the drag is (0, -3, 0).
TEST(UmbrellaDrag, HoldsBackOnlyMotionAgainstItsDirection) {
  const Vec3 down{0, -1, 0};
  struct Case {
    Vec3 velocity;
    float control, brake;
    Vec3 force;
    const char* what;
  };
  const Case cases[] = {
      {{0, 3, 0}, 1, 1, {0, -3, 0}, "straight against: speed × brake"},
      {{0, 3, 0}, 1, 2.5f, {0, -7.5f, 0}, "the brake force scales it"},
      {{0, 3, 0}, 0.25f, 1, {0, -0.75f, 0}, "a quarter of the drag share"},
      {{0, 3, 0}, 0, 1, {0, 0, 0}, "fully held: no drag"},
      {{0, -3, 0}, 1, 1, {0, 0, 0}, "along its direction"},
      {{3, 0, 0}, 1, 1, {0, 0, 0}, "across"},
      {{3, 3, 0}, 1, 1, {0, -3, 0}, "obliquely: speed × cos 45°"},
      {{0, 1e-6f, 0}, 1, 1, {0, 0, 0}, "below the 1e-5 speed"},
      {{0, 1e-5f, 0}, 1, 1, {0, 0, 0}, "at the 1e-5 speed"},
      {{0, 0, 0}, 1, 1, {0, 0, 0}, "at rest"},
  };
  // The tighter tolerance matters for the threshold row: with the default 1e-4, a drag of 1e-5
  // would pass as zero.
  for (const Case& c : cases)
    ExpectNear(UmbrellaPart::DragForce(down, c.velocity, c.control, c.brake), c.force, c.what, 1e-6f);
  // Just above the threshold the drag has a direction again.
  EXPECT_GT(-UmbrellaPart::DragForce(down, {0, 2e-5f, 0}, 1, 1).y, 0);
}

TEST_F(ThrustParts, UmbrellaDragShareAndCanopyFollowTheDriveValue) {
  Frames({0, 0}, {kBelow});
  auto* u = Place<UmbrellaPart>("prefabs/parts/Umbrella0", {0, 0});
  engine::SkinnedMeshRenderer* canopy = u->renderer.get();
  ASSERT_NE(canopy, nullptr);
  EXPECT_EQ(u->Control(), 0) << "no drag share before the first drive input";
  LaunchHandDriven();
  struct Case {
    float drive, control, weight;
  };
  for (const Case& c : {Case{0, 1, 0}, Case{0.25f, 0.75f, 25}, Case{1, 0, 100}}) {
    u->Fire(c.drive, c.drive > 0);
    // The canopy weight is read after a frame has run.
    Step();
    EXPECT_FLOAT_EQ(u->Control(), c.control) << c.drive;
    EXPECT_NEAR(canopy->GetBlendShapeWeight(0), c.weight, 1e-3f) << c.drive;
  }
  // The drive input reaches an umbrella with no neighbour as well.
  ClearGrid();
  // Clearing the grid destroyed the first umbrella, so `u` and `canopy` must not be used from here
  // on. No frame runs before the check below, which shows that Fire sets the share directly.
  auto* alone = Place<UmbrellaPart>("prefabs/parts/Umbrella0", {3, 3});
  alone->Fire(0.4f, true);
  EXPECT_FLOAT_EQ(alone->Control(), 0.6f);
}

TEST_F(ThrustParts, EngineSoundStartsSilentAtLaunchAndFollowsTheRpm) {
  PropellerPart* p = LaunchedPropeller();
  auto* audio = p->object().GetComponentInChildren<TurboAudio>();
  ASSERT_NE(audio, nullptr);
  engine::AudioSource* source = audio->source.get();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(audio->HeardPart(), p);
  EXPECT_TRUE(source->isPlaying());
  // Silence here is exactly 0, not the lower end of the volume range; that end applies once a Fire
  // has delivered a value, as the last case with rpm 0 shows.
  EXPECT_EQ(source->volume, 0);
  const engine::Vec2 range = audio->minMaxVolume;
  struct Case {
    float rpm, volume;
  };
  // Volume runs linearly from range.x to range.y and an rpm of 2 is held at range.y. No Step is
  // needed, since the volume changes within Fire.
  for (const Case& c : {Case{0.5f, range.x + 0.5f * (range.y - range.x)}, Case{2, range.y}, Case{0, range.x}}) {
    p->Fire(c.rpm, true);
    EXPECT_FLOAT_EQ(source->volume, c.volume) << c.rpm;
  }
}

TEST_F(ThrustParts, RotorHingeDrivesAtRpmTimesMultipleKeepingItsForce) {
  PropellerPart* p = LaunchedPropeller();
  auto* animator = p->object().GetComponentInChildren<TurboAnimator>();
  ASSERT_NE(animator, nullptr);
  engine::HingeJoint* hinge = animator->Joint();
  ASSERT_NE(hinge, nullptr);
  // Remembered before any drive, because updating the target speed must leave the motor's other
  // settings as they were.
  const float force = hinge->motor.force;
  const bool freeSpin = hinge->motor.freeSpin;
  for (float rpm : {0.5f, 1.0f, 0.0f}) {
    p->Fire(rpm, true);
    Step();
    EXPECT_FLOAT_EQ(hinge->motor.targetVelocity, rpm * animator->multiple) << rpm;
    EXPECT_EQ(hinge->motor.force, force);
    EXPECT_EQ(hinge->motor.freeSpin, freeSpin);
  }
}

TEST_F(ThrustParts, ExhaustTurnsAgainstTheThrustAtLaunchAndEmitsAtTheRpm) {
  Frames({0, 0}, {kBelow});
  auto* r = Place<RocketPart>("prefabs/parts/Rocket0", {0, 0});
  auto* effect = r->ForcePivot()->GetComponentInChildren<RPMParticleEffect>();
  ASSERT_NE(effect, nullptr);
  auto* particles = effect->object().GetComponent<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  LaunchHandDriven();
  // Checked before the first Fire: the exhaust's direction comes from the launch, not from the
  // drive value.
  ExpectNear(effect->transform().forward(), -r->GetForceDir(), "exhaust forward");
  // An rpm of 3 is clamped to 1 and emits at maxEmissionCount, while 0.4 emits at 40% of it.
  for (float rpm : {1.0f, 0.4f, 3.0f, 0.0f}) {
    r->Fire(rpm, true);
    Step();
    EXPECT_FLOAT_EQ(particles->rateOverTime, effect->maxEmissionCount * engine::math::Clamp01(rpm)) << rpm;
  }
  // The loop ended at rpm 0, so the drive is raised again, and ten frames (0.2 s) give particles
  // time to appear.
  r->Fire(1, true);
  Step(10);
  EXPECT_GT(particles->particleCount(), 0) << "a rocket at full drive shows its flame";
}

TEST_F(ThrustParts, EffectsReadAMissingProviderAsRpmZero) {
  // A display copy destroys its part component at once; the effects below it must go on safely.
  Frames({0, 0}, {kBelow});
  // The second mount is three cells away, so the propeller and the rocket do not become
  // neighbours.
  Frames({3, 0}, {kBelow});
  auto* p = Place<PropellerPart>("prefabs/parts/Propeller0", {0, 0});
  auto* r = Place<RocketPart>("prefabs/parts/Rocket0", {3, 0});
  // Kept now because `p` is gone once its component is destroyed, while the object is still needed
  // for the teardown at the end.
  engine::Object* propeller = &p->object();
  LaunchHandDriven();
  p->Fire(1, true);
  r->Fire(1, true);
  Step();
  auto* animator = p->object().GetComponentInChildren<TurboAnimator>();
  auto* audio = p->object().GetComponentInChildren<TurboAudio>();
  auto* effect = r->ForcePivot()->GetComponentInChildren<RPMParticleEffect>();
  auto* particles = effect->object().GetComponent<engine::ParticleSystem>();
  // Both effects must be running first, otherwise the zeros checked after the destruction would
  // prove nothing.
  ASSERT_GT(animator->Joint()->motor.targetVelocity, 0);
  ASSERT_GT(particles->rateOverTime, 0);

  // The cast selects the component for destruction, leaving its object and the effects below it
  // alive. Neither `p` nor `r` may be used afterwards.
  engine::Object::DestroyImmediate(static_cast<engine::Component*>(p));
  engine::Object::DestroyImmediate(static_cast<engine::Component*>(r));
  Step();
  EXPECT_EQ(animator->Provider(), nullptr);
  EXPECT_EQ(animator->Joint()->motor.targetVelocity, 0);
  EXPECT_EQ(effect->Provider(), nullptr);
  EXPECT_EQ(particles->rateOverTime, 0);
  EXPECT_EQ(audio->HeardPart(), nullptr);
  // Their teardown with the provider gone does nothing harmful either.
  engine::Object::DestroyImmediate(propeller);
}

TEST_F(ThrustParts, ARocketTemplateWithoutItsNozzlesSaysSoOnceAndNeverPushes) {
  auto root = engine::Object::CreateDetached("Bare rocket");
  auto* bare = root->AddComponent<RocketPart>();
  bare->connectionSides = DirectionFlags::Down;
  bare->force = 10;
  root->AddComponent<engine::Rigidbody>()->isKinematic = true;
  Frames({0, 0}, {kBelow});
  // Capturing starts before the placement, since the message is expected by the time the part has
  // been placed.
  engine::LogCapture log;
  auto* r = dynamic_cast<RocketPart*>(Grid::PlacePartToCell({0, 0}, *root, false));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(log.Count("two nozzle children"), 1) << log.Joined();
  // A further state update has to cope with the missing nozzles too, leaving the force pivot null.
  r->UpdateState();
  EXPECT_EQ(r->ForcePivot(), nullptr);
  LaunchHandDriven();
  r->Fire(1, true);
  // Force is 10 and Fire asked for full drive, yet the thrust is exactly zero when there is no
  // nozzle to push from.
  EXPECT_EQ(r->ThrustForce({0, 0, 0}), Vec3(0));
}

TEST_F(ThrustParts, ExhaustWithoutAProviderSwitchesItsObjectOff) {
  auto root = engine::Object::CreateDetached("Loose exhaust");
  root->AddComponent<engine::ParticleSystem>();
  root->AddComponent<RPMParticleEffect>();
  // The exhaust has no thrust part on it or above it, so the copy finds no provider and is already
  // inactive when Instantiate returns, without a frame having run.
  engine::Ref<engine::Object> copy = engine::Object::Instantiate(*root);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->activeSelf());
}

}  // namespace
