// The wheel's set-up, brake, drag, spin, dust and road sound, on plain bodies with real physics.
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "SurfaceFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/SoundManager.h"
#include "game/foundation/SoundUtils.h"

using engine::Object;
using engine::Vec3;

namespace {

// Drives a real WheelController through a headless physics world and checks what each contact with
// the ground does to it. The tests share one pattern: build a wheel under a part that supplies its
// brake strength, let it settle, set the brake with Fire, give the body a velocity, then step and
// read back velocity, spin, dust or sound. Forces found in one step's contact report act in the
// next, so measurements span two steps or more. The table-driven physics tests destroy the wheel's
// parent after each row, which clears the spot for the next wheel. Wheel registration goes through
// the static PhysicsController::Wheels table, which outlives any single wheel.
class Wheels : public SurfaceFixture {
 protected:
  /// A static floor whose top lies at y = 0.
  Object* Floor(const std::string& tag = "Untagged") {
    Object* o = Object::Create("Floor");
    o->SetTag(tag);
    o->transform().SetPosition(Vec3(0, -0.5f, 0));
    o->AddComponent<engine::BoxCollider>()->size = Vec3(400, 1, 20);
    return o;
  }
  /// A wheel of mass 2 and radius 0.5 resting on the floor, settled.
  WheelController* Resting(float brake = 10) {
    // The centre starts one radius above the floor's top, so the wheel begins in contact instead
    // of falling; 20 steps of 0.02 s give it 0.4 s to come to rest.
    WheelController* w = Wheel(Vec3(0, 0.5f, 0), brake);
    Step(20);
    return w;
  }
  /// The change of velocity along x over the step after the one in which the wheel slid at
  /// `speed` (a force found in a contact report acts in the next step), and the brake force that
  /// report found.
  float DeltaAfterSliding(WheelController* w, float speed, float* brakeForce = nullptr) {
    w->Body()->SetVelocity(Vec3(speed, 0, 0));
    Step();
    const float v1 = w->Body()->velocity().x;
    // Read before the second step, because that step brings a new report, made at a speed the
    // brake has already lowered.
    if (brakeForce) *brakeForce = w->BrakeForce();
    Step();
    return w->Body()->velocity().x - v1;
  }
  /// The scene's sound manager with the road-sound thresholds (set before it is created).
  static SoundManager* Sounds(float minImpulse, float maxImpulse) {
    Object* o = Object::Create("Sounds");
    // The object stays inactive while the component is filled in, so start-up, which waits for
    // activation, sees the thresholds and a non-empty sound list rather than the defaults.
    o->SetActive(false);
    auto* sounds = o->AddComponent<SoundManager>();
    sounds->MinImpulse = minImpulse;
    sounds->MaxImpulse = maxImpulse;
    sounds->jointBreakSounds.emplace_back(o->AddComponent<engine::AudioSource>());
    o->SetActive(true);
    return sounds;
  }
  static std::shared_ptr<const engine::AudioClip> Thud() {
    return engine::AudioClip::FromSamples("thud", 1, 8000, std::vector<int16_t>(8000, 1000));
  }
  // The angle of a rotation, from w = cos(angle / 2): w = 0.7071 gives 90. The absolute value
  // treats q and -q as the same rotation, and the clamp keeps a rounded 1.0000001 from making acos
  // return NaN. Results lie between 0 and 180, so a larger turn would read as its shorter
  // equivalent.
  static float Degrees(engine::Quat q) { return glm::degrees(2.0f * std::acos(std::clamp(std::abs(q.w), 0.0f, 1.0f))); }
};

TEST_F(Wheels, CreationFindsTheProviderCopiesTheDustAndRegistersItsBody) {
  WheelController* w = Wheel(Vec3(0, 2, 0), 12, 0.4f);
  Object& self = w->object();
  // No drive and no hold asks for the full brake, so the strength read next is the provider's own
  // 12.
  w->Fire(0, false);
  EXPECT_FLOAT_EQ(w->BrakeStrength(), 12);  // from the part above it
  ASSERT_NE(w->BrakeDust(), nullptr);
  Object& dust = w->BrakeDust()->object();
  EXPECT_EQ(dust.parent(), &self);
  // The dust sits one radius (0.4) to the side along the wheel's local x, so this offset follows
  // the radius passed in above.
  EXPECT_NEAR(glm::length(dust.transform().localPosition() - Vec3(-0.4f, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(dust.transform().localRotation(), engine::math::Euler(0, -5, 0))), 1, 1e-6f);
  ASSERT_NE(w->Visual(), nullptr);
  EXPECT_EQ(&w->Visual()->object(), self.child(0));
  EXPECT_EQ(self.child(0)->name(), "Visual");  // the copy came after the visible wheel
  auto* collider = self.GetComponent<engine::Collider>();
  ASSERT_TRUE(collider->material);
  EXPECT_EQ(collider->material->dynamicFriction, 0.0f);
  EXPECT_EQ(collider->material->staticFriction, 0.0f);
  EXPECT_EQ(collider->material->bounciness, 0.0f);
  EXPECT_EQ(collider->material->frictionCombine, engine::CombineMode::Minimum);
  EXPECT_EQ(collider->material->bounceCombine, engine::CombineMode::Minimum);
  EXPECT_TRUE(collider->hasModifiableContacts);
  const uint64_t id = w->Body()->instanceId();
  // The count is asserted first because indexing a map with a missing key would itself insert an
  // entry.
  ASSERT_EQ(PhysicsController::Wheels.count(id), 1u);
  EXPECT_EQ(PhysicsController::Wheels[id].get(), w);
}

TEST_F(Wheels, DriveInputSetsTheBrake) {
  struct Case {
    float amount;
    bool hold;
    float expected;
  };
  // Without hold the brake is strength × (1 - amount), with amount limited to 0..1: 0.25 leaves 10
  // × 0.75 = 7.5, 2 acts as 1 and -1 as 0. Hold releases the brake whatever the amount.
  const Case cases[] = {{0, true, 0},     {0.7f, true, 0},  {0.25f, false, 7.5f}, {0, false, 10},
                        {1, false, 0},    {2, false, 0},    {-1, false, 10},      {0.5f, false, 5}};
  WheelController* w = Wheel(Vec3(0, 2, 0), 10);
  for (const Case& c : cases) {
    w->Fire(c.amount, c.hold);
    EXPECT_FLOAT_EQ(w->BrakeStrength(), c.expected) << c.amount << " held " << c.hold;
  }
  // No provider above the wheel, or one that is gone: no brake.
  WheelController* bare = Wheel(Vec3(5, 2, 0), -1);
  bare->Fire(0, false);
  EXPECT_EQ(bare->BrakeStrength(), 0.0f);
  // Only the provider component goes; the part and wheel stay. The last row left the brake at 5,
  // so reading 0 proves that Fire worked it out anew.
  Object::DestroyImmediate(w->object().parent()->GetComponent<TestBrakeProvider>());
  w->Fire(0, false);
  EXPECT_EQ(w->BrakeStrength(), 0.0f);
}

TEST_F(Wheels, BrakeOpposesSlidingAlongTheSurfaceAndFadesBelowSpeedOne) {
  struct Case {
    float speed, amount;
    bool hold;
    float deltaV;  // mass 2, strength 10, step 0.02: 0.1 × min(speed, 1) × the drive factor
  };
  // For the row with amount 0.25: the brake is 7.5, speed 3 counts as 1, and 7.5 × 0.02 / 2 =
  // 0.075 is lost in the step. At speed 0.5 the full brake of 10 is halved, giving 0.05.
  const Case cases[] = {{3, 0, false, -0.1f},   {1, 0, false, -0.1f},    {0.5f, 0, false, -0.05f},
                        {-2, 0, false, 0.1f},   {3, 0.25f, false, -0.075f}, {3, 0, true, 0},
                        {0, 0, false, 0}};
  Floor();
  for (const Case& c : cases) {
    WheelController* w = Resting();
    w->Fire(c.amount, c.hold);
    float force = -1;
    EXPECT_NEAR(DeltaAfterSliding(w, c.speed, &force), c.deltaV, 2e-3f) << c.speed << " " << c.amount << " " << c.hold;
    // Turns the velocity change back into a force: 0.1 × 2 / 0.02 = 10. The reported force is a
    // magnitude, hence the absolute value for the row sliding backwards.
    EXPECT_NEAR(force, std::abs(c.deltaV) * 2 / kStep, 0.1f) << c.speed;
    // The direction is +x even in the rows moving at -2 and standing still, so it belongs to the
    // surface and wheel, not to the travel.
    EXPECT_NEAR(glm::length(w->SurfaceDirection() - Vec3(1, 0, 0)), 0, 1e-2f);  // flat ground: along +x
    Object::DestroyImmediate(w->object().parent());
  }
}

TEST_F(Wheels, CouplingScalesTheBrakeAndMudDragOpposesTheWholeVelocity) {
  struct Case {
    const char* name;
    float top, maxImpulse, wheelCoupling, breakForce;
    float deltaV;  // speed 2, mass 2, strength 10: brake 0.1 × coupling, drag breakForce × 2 / 2 × 0.02
  };
  // The last row adds both effects, 0.1 + 0.06 = 0.16; its wheelCoupling of -1 leaves the brake at
  // full strength. In the third row the coupling of 0 removes the brake but not the drag.
  const Case cases[] = {
      {"held-up surface with coupling 0.5", 0.3f, -1, 0.5f, 3, -0.05f},
      {"held-up surface with coupling 0: no brake", 0.3f, -1, 0, 3, 0},
      {"mud with coupling 0: drag only", 0.3f, 1, 0, 3, -0.06f},
      {"mud with coupling 1: brake and drag", 0.05f, -1, -1, 3, -0.16f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Controller();
    auto mesh = std::make_shared<engine::Mesh>("patch");
    AddSquare(*mesh, 0, 50, c.top);
    AddSquare(*mesh, -0.3f, 50, 1.0f);
    GenerateCustomCollider* chunk = Chunk(mesh, c.maxImpulse, c.wheelCoupling, c.breakForce);
    WheelController* w = Wheel(Vec3(0, 0.52f, 0), 10);
    Step(60);
    w->Fire(0, false);
    EXPECT_NEAR(DeltaAfterSliding(w, 2), c.deltaV, 3e-3f);
    Object::DestroyImmediate(w->object().parent());
    Object::DestroyImmediate(&chunk->object());
    // The controller object goes too, along with the wheel and the ground, so each row starts
    // without state from the one before.
    Object::DestroyImmediate(Object::Find("Physics"));
  }
}

TEST_F(Wheels, VisualSpinsAtTheDocumentedRateAndNotAtAllWithoutARadius) {
  Floor();
  for (float radius : {0.5f, 0.25f, 0.0f, -1.0f}) {
    // The wheel is built with a usable radius and only the field is then changed, so in the 0 and
    // -1 rows it still rests on the floor and gets contact reports. The brake of 0 keeps the speed
    // steady, which lets one reading stand for all ten steps.
    WheelController* w = Wheel(Vec3(0, std::max(radius, 0.5f), 0), 0, std::max(radius, 0.5f));
    w->radius = radius;
    Step(20);
    w->Body()->SetVelocity(Vec3(3, 0, 0));
    Step();  // the first report along the ground
    const engine::Quat before = w->Visual()->localRotation();
    Step(10);
    const float speed = w->Body()->velocity().x;
    const engine::Quat turn = glm::inverse(before) * w->Visual()->localRotation();
    // Dividing by a radius of 0 would show up here as a rotation that is not finite.
    ASSERT_TRUE(std::isfinite(turn.w) && std::isfinite(turn.x) && std::isfinite(turn.y) && std::isfinite(turn.z));
    if (radius > 0) {
      // |v| × −dot(v̂, along) / (r π) × 60 degrees a second, about the visual's down axis: moving
      // along +x, that is a positive turn about its up axis.
      const float expected = speed / (radius * std::numbers::pi_v<float>) * 60 * 10 * kStep;
      EXPECT_NEAR(Degrees(turn), expected, 0.05f) << radius;
      EXPECT_GT(turn.y, 0) << radius;
    } else {
      EXPECT_NEAR(Degrees(turn), 0, 1e-4f) << radius;
    }
    Object::DestroyImmediate(w->object().parent());
  }
}

TEST_F(Wheels, DustShowsAboveSpeedTwoWithABrakeAboveThreeAndGrowsToSpeedTen) {
  Floor();
  WheelController* w = Resting(10);
  engine::ParticleSystem* dust = w->BrakeDust();
  ASSERT_NE(dust, nullptr);
  w->Fire(0, false);
  w->Body()->SetVelocity(Vec3(5, 0, 0));
  Step(2);
  EXPECT_TRUE(dust->isEmitting());
  EXPECT_NEAR(dust->startSize, 0.7f * w->Body()->velocity().x / 10, 1e-4f);
  EXPECT_NEAR(dust->transform().position().y, 0, 0.05f);  // moved to the contact point
  // A light brake (below 3) shows none, whatever the speed.
  w->Fire(0.8f, false);
  Step(2);
  EXPECT_FALSE(dust->isEmitting());
  w->Fire(0, false);
  // Still above 10 after two braked steps, so the size must stop at 0.7 rather than reach 0.84.
  w->Body()->SetVelocity(Vec3(12, 0, 0));
  Step(2);
  EXPECT_TRUE(dust->isEmitting());
  EXPECT_FLOAT_EQ(dust->startSize, 0.7f);
  // Slow: emission stops.
  w->Body()->SetVelocity(Vec3(1.5f, 0, 0));
  Step(2);
  EXPECT_FALSE(dust->isEmitting());
}

// The same fixture with its world rebuilt over an empty assets folder, so the dust template can't
// be found.
class WheelsWithoutDust : public Wheels {
 protected:
  WheelsWithoutDust() {
    // The old world goes before the resources are unloaded, and the cache is emptied before the
    // new world starts; a template still cached could otherwise supply the dust.
    runner.reset();
    engine::Resources::UnloadAll();
    empty = std::filesystem::temp_directory_path() / "wheels-without-dust";
    std::filesystem::create_directories(empty);
    engine::RuntimeOptions options;
    options.assetsPath = empty.string();
    options.modules.push_back(engine::PhysicsModule());
    runner = std::make_unique<engine::HeadlessRunner>(options);
    runner->SetDelta(kStep);
  }
  std::filesystem::path empty;
};

TEST_F(WheelsWithoutDust, StillBrakesAndSpins) {
  // Capturing starts before the wheel is made, so messages from its creation are counted too.
  engine::LogCapture log;
  Floor();
  WheelController* w = Resting(10);
  EXPECT_EQ(w->BrakeDust(), nullptr);
  EXPECT_EQ(w->object().childCount(), 1u);
  w->Fire(0, false);
  const engine::Quat before = w->Visual()->localRotation();
  EXPECT_NEAR(DeltaAfterSliding(w, 3), -0.1f, 2e-3f);
  // The two steps inside DeltaAfterSliding supply the spin; at speed 3 and radius 0.5 one step
  // turns the visual by about 2.3 degrees.
  EXPECT_GT(Degrees(glm::inverse(before) * w->Visual()->localRotation()), 1);
  EXPECT_EQ(log.Count("BrakeDust"), 0) << log.Joined();
}

TEST_F(Wheels, RoadImpactSoundFollowsTheImpulse) {
  SoundManager* sounds = Sounds(2, 10);
  Object* managerObject = &sounds->object();
  auto clip = Thud();
  WheelController* w = Wheel(Vec3(0, 5, 0));
  w->clip = clip;
  Object* road = Object::Create("Road");
  road->SetTag("Road");
  struct Case {
    const char* name;
    float impulse;
    Object* other;
    int sounds;
    float volume;
  };
  Object* plain = Object::Create("Rock");
  // The volumes fit (impulse - minimum) / maximum: (3 - 2) / 10 = 0.1, while (50 - 2) / 10 = 4.8
  // is cut to 0.5.
  const Case cases[] = {
      {"exactly the minimum plays nothing", 2, road, 0, 0},  {"just above", 3, road, 1, 0.1f},
      {"strong: capped at a half", 50, road, 1, 0.5f},      {"not the road", 50, plain, 0, 0},
  };
  for (const Case& c : cases) {
    engine::Contact contact;
    contact.object = c.other;
    contact.impulse = Vec3(0, c.impulse, 0);
    // The callback is called directly with a hand-made contact, so the impulse is exact and no
    // stepping is involved.
    w->OnContactBegin(contact);
    Object* played = Object::Find(SoundUtils::kObjectName);
    EXPECT_EQ(played != nullptr, c.sounds == 1) << c.name;
    if (played) {
      EXPECT_NEAR(played->GetComponent<engine::AudioSource>()->volume, c.volume, 1e-5f) << c.name;
      // Removed before the next row, since the lookup by name would otherwise find this sound
      // again.
      Object::DestroyImmediate(played);
    }
  }
  // No scale set: the loudest; no clip or no sound manager: nothing.
  sounds->MaxImpulse = 0;
  engine::Contact hit;
  hit.object = road;
  hit.impulse = Vec3(0, 3, 0);
  w->OnContactBegin(hit);
  ASSERT_TRUE(Object::Find(SoundUtils::kObjectName));
  EXPECT_FLOAT_EQ(Object::Find(SoundUtils::kObjectName)->GetComponent<engine::AudioSource>()->volume, 0.5f);
  Object::DestroyImmediate(Object::Find(SoundUtils::kObjectName));
  w->clip = nullptr;
  w->OnContactBegin(hit);
  EXPECT_FALSE(Object::Find(SoundUtils::kObjectName));
  // The clip is put back so that only the absent manager can explain the silence.
  w->clip = clip;
  Object::DestroyImmediate(managerObject);
  w->OnContactBegin(hit);
  EXPECT_FALSE(Object::Find(SoundUtils::kObjectName));
}

TEST_F(Wheels, ADroppedWheelSoundsOnTheRoadOnly) {
  Sounds(0.5f, 10);
  auto clip = Thud();
  for (const char* tag : {"Road", "Untagged"}) {
    Object* floor = Floor(tag);
    WheelController* w = Wheel(Vec3(0, 2, 0));
    w->clip = clip;
    // With gravity at 9.81 the fall of 1.5 takes about 0.55 s, so 0.8 s of steps includes the
    // landing.
    Step(40);
    EXPECT_EQ(Object::Find(SoundUtils::kObjectName) != nullptr, std::string(tag) == "Road") << tag;
    if (Object* o = Object::Find(SoundUtils::kObjectName)) Object::DestroyImmediate(o);
    Object::DestroyImmediate(w->object().parent());
    Object::DestroyImmediate(floor);
  }
}

TEST_F(Wheels, EachWheelUnregistersExactlyTheEntryItMade) {
  WheelController* first = Wheel(Vec3(0, 2, 0));
  const uint64_t id = first->Body()->instanceId();
  // A second controller on the same body leaves the first registered.
  auto* second = first->object().AddComponent<WheelController>();
  // An id of 0 means this controller made no entry, so destroying it has nothing to remove, even
  // though its body's id is in the table.
  EXPECT_EQ(second->RegisteredId(), 0u);
  EXPECT_EQ(PhysicsController::Wheels[id].get(), first);
  Object::DestroyImmediate(second);
  ASSERT_EQ(PhysicsController::Wheels.count(id), 1u);
  // The body goes first: the wheel still removes the entry it made.
  Object::DestroyImmediate(first->Body());
  Object::DestroyImmediate(first);
  EXPECT_EQ(PhysicsController::Wheels.count(id), 0u);
  // A copy registers its own body.
  WheelController* original = Wheel(Vec3(3, 2, 0));
  Object* copy = Object::Instantiate(*original->object().parent());
  auto* copied = copy->GetComponentInChildren<WheelController>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied->RegisteredId(), original->RegisteredId());
  // Just the original and its copy: the first wheel's entry is gone. The count covers the whole
  // shared table, so an entry left by another test would break it.
  EXPECT_EQ(PhysicsController::Wheels.size(), 2u);
}

}  // namespace
