// Boxes, explosive boxes and the driver breaking on real impacts: balls thrown at them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/parts/DestroyAudio.h"
#include "game/vehicle/parts/HitSound.h"
#include "game/vehicle/parts/TntPart.h"

using engine::Object;
using engine::Vec2i;
using engine::Vec3;

namespace {

/// A ball on `layer` with `tag`, without gravity, flying at `velocity` from `from`.
engine::Rigidbody* Throw(Vec3 from, Vec3 velocity, float mass, const std::string& layer = "Default",
                         const std::string& tag = "Untagged", float radius = 0.2f) {
  Object* o = Object::Create("Ball");
  o->SetLayer(engine::Layers::NameToLayer(layer));
  o->SetTag(tag);
  o->transform().SetPosition(from);
  o->AddComponent<engine::SphereCollider>()->radius = radius;
  auto* rb = o->AddComponent<engine::Rigidbody>();
  rb->mass = mass;
  rb->useGravity = false;
  // A body takes a velocity once it is in the world.
  engine::Physics::SyncTransforms();
  rb->SetVelocity(velocity);
  return rb;
}

/// A box type made here with a Road hit sound and the given impact threshold.
std::string Fields(float destroyForce, const std::string& destroySound = R"([{"Clip": "sounds/box_break"}])") {
  return engine::Format(R"({{"BreakForce": 2500, "Mass": 1, "Mesh": "builtin:box", "Materials": ["materials/Wood"],
      "Debris": {{"asset": "prefabs/parts/debris/WoodDebris"}}, "DestroyForce": {0}, "DestroySound": {1},
      "HitSounds": [{{"Tag": "Road", "AudioSettings": {{"Clip": "sounds/box_hit_road"}}, "VibroType": "LightImpact"}}]}})",
                        destroyForce, destroySound);
}

int Errors(const engine::LogCapture& log) {
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                        [](const auto& l) { return l.first == engine::LogLevel::Error; }));
}

engine::AudioSource* SoundChild(const Part* p, const std::string& name) {
  Object* o = p->object().FindChild(name);
  return o ? o->GetComponent<engine::AudioSource>() : nullptr;
}

/// One run: a box launched at the grid's origin and a ball thrown at it from the front.
struct Impact {
  float threshold;
  std::string layer = "Default";
  std::string tag = "Road";
  bool chit = false;
};

struct ImpactResult {
  float impulse = 0;  // of the first contact with the ball
  bool exploded = false;
  bool roadSound = false;
  std::string log;
};

ImpactResult RunImpact(const Impact& impact) {
  RunWorld w;
  MoneyReward::UseChit = impact.chit;
  MainPart* box = w.PlaceBox({0, 0}, w.MakeBoxType("Box", Fields(impact.threshold)));
  box->object().SetName("Box");
  ImpactResult r;
  box->OnHit.Add(&box->object(), &r, [&r](const engine::Contact& c) {
    if (r.impulse == 0 && c.object && c.object->name() == "Ball") r.impulse = glm::length(c.impulse);
  });
  RunWorld::Launch();
  engine::LogCapture log;
  Throw(box->transform().position() + Vec3(0, 0, -1.2f), {0, 0, 20}, 5, impact.layer, impact.tag);
  w.Step(4);
  r.exploded = box->Exploded();
  engine::AudioSource* road = SoundChild(box, "Hit sound: Road");
  r.roadSound = road && road->isPlaying();
  r.log = log.Joined();
  return r;
}

TEST(Impacts, AHitAboveTheThresholdBreaksABoxButNotFromAPartDecorOrDuringTheUnbreakableRun) {
  // The same throw twice: the impulse it gives is the same, so thresholds can be set from it.
  const float j = RunImpact({1e6f}).impulse;
  ASSERT_GT(j, 1.0f);
  ASSERT_EQ(RunImpact({1e6f}).impulse, j) << "the same run gives the same impulse";
  struct Case {
    const char* name;
    Impact impact;
    bool exploded;
    bool debugLine;
  };
  const Case cases[] = {
      {"an impulse equal to the threshold", {j}, false, false},
      {"an impulse just above it", {std::nextafter(j, 0.0f)}, true, false},
      {"another vehicle part", {0.001f, "Part"}, false, false},
      {"decoration", {0.001f, "Decor"}, false, false},
      {"a debug object on the Part layer", {0.001f, "Part", "Debug"}, false, true},
      {"a debug object elsewhere", {0.001f, "Default", "Debug"}, true, true},
      {"the unbreakable run", {0.001f, "Default", "Road", true}, false, false},
  };
  for (const Case& c : cases) {
    ImpactResult r = RunImpact(c.impact);
    EXPECT_EQ(r.impulse, j) << c.name;
    EXPECT_EQ(r.exploded, c.exploded) << c.name << "\n" << r.log;
    const std::string text = engine::Format("{0}", j);
    EXPECT_EQ(r.log.find("Box: " + text) != std::string::npos, c.exploded) << c.name << "\n" << r.log;
    EXPECT_EQ(r.log.find("Debug: " + text) != std::string::npos, c.debugLine) << c.name << "\n" << r.log;
    // Hit sounds come first, whether the box breaks or not.
    EXPECT_EQ(r.roadSound, c.impact.tag == "Road") << c.name;
  }
}

class Breaking : public RunFixture {
 protected:
  void SetUp() override {
    sounds = Sounds();
    // Star box between the driver and a metal box: it holds the joint to the metal box, the
    // driver holds the joint to it.
    star = PlaceBox({0, 0}, Box("parts/boxes/WoodBox"), true);
    metal = PlaceBox({1, 0}, Box("parts/boxes/MetalBox"));
    driver = PlaceDriver({-1, 0});
    star->object().SetName("Star box");
    metal->object().SetName("Metal box");
    driver->object().SetName("Driver");
    star->OnBreak.Add(&star->object(), &breaks, [this] { ++breaks; });
  }
  /// Launch, after any further placements of the test.
  void Start() {
    Launch();
    Step();
  }
  SoundManager* sounds = nullptr;
  MainPart* star = nullptr;
  MainPart* metal = nullptr;
  PlayerPart* driver = nullptr;
  int breaks = 0;
};

TEST_F(Breaking, TwoHitsInOneStepExplodeTheBoxOnceAndEachOfItsJointsBreaksWithSoundAndLineBeforeItSwitchesOff) {
  Start();
  ASSERT_EQ(Part::PartCount(), 1);
  ASSERT_EQ(star->Joints().size(), 1u);
  ASSERT_EQ(driver->Joints().size(), 1u);
  engine::Object* crate = star->object().child(0);
  ASSERT_EQ(crate->name(), "Crate");
  engine::Object* debris = star->Debris();
  ASSERT_NE(debris, nullptr);
  EXPECT_FALSE(debris->activeSelf());
  engine::Ref<engine::Object> crateRef(crate);
  engine::LogCapture log;
  // From the front and from behind, landing in the same step.
  const Vec3 at = star->transform().position();
  Throw(at + Vec3(0, 0, -1.2f), {0, 0, 20}, 5);
  Throw(at + Vec3(0, 0, 1.2f), {0, 0, -20}, 5);
  for (int i = 0; i < 3 && !star->Exploded(); ++i) Step();
  ASSERT_TRUE(star->Exploded()) << log.Joined();
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(log.Count("Star box: "), 1) << log.Joined();
  EXPECT_EQ(Part::PartCount(), 0);
  EXPECT_FALSE(star->UseStar());
  EXPECT_TRUE(star->Broken());
  EXPECT_TRUE(debris->activeSelf());
  EXPECT_FALSE(crateRef) << "the visible body goes at the end of the frame";
  EXPECT_EQ(star->MainBody(), nullptr);
  EXPECT_TRUE(SoundChild(star, "Destroy sound")->isPlaying());
  Step(2);
  // Its own joint broke with the break sound and its line, and the driver's joint to its body
  // broke with the driver's: the box hears its joint before it switches off.
  EXPECT_EQ(log.Count(" Star box"), 1) << log.Joined();
  EXPECT_EQ(log.Count(" Driver"), 1) << log.Joined();
  EXPECT_TRUE(driver->Broken());
  EXPECT_FALSE(metal->Broken()) << "the metal box held no joint";
  EXPECT_FALSE(star->enabled());
  EXPECT_TRUE(sounds->jointBreakSounds.front()->isPlaying());
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(Part::PartCount(), 0) << "never twice";
}

TEST_F(Breaking, ABoxWhoseOwnJointBreaksLosesItsStarEvenWhenStillLinkedAndNotAgainWhenItExplodes) {
  Start();
  ASSERT_EQ(Part::PartCount(), 1);
  star->BreakJoints();
  Step();
  EXPECT_TRUE(star->Broken());
  EXPECT_FALSE(star->UseStar());
  EXPECT_EQ(Part::PartCount(), 0);
  EXPECT_TRUE(driver->Joints().front()) << "still held by the driver";
  // Cut loose, it can still explode: once, without losing a star again.
  Throw(star->transform().position() + Vec3(0, 0, -1.2f), {0, 0, 20}, 5);
  for (int i = 0; i < 3 && !star->Exploded(); ++i) Step();
  EXPECT_TRUE(star->Exploded());
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(Part::PartCount(), 0);
  Step();
  EXPECT_FALSE(star->enabled());
}

TEST_F(Breaking, TheDriverBreaksOnAnyImpactBeforeItsSetUpAndNeverAfterTheBalloon) {
  PlayerPart* fresh = Place<PlayerPart>("prefabs/parts/PresetDriver", {-5, 0});
  EXPECT_EQ(PlayerPart::Instance.get(), fresh) << "the last driver created";
  Start();
  // The blueprint's driver took its threshold; the balloon lifts it to infinity.
  driver->UseBalloon();
  EXPECT_TRUE(std::isinf(driver->DestroyForce()));
  Throw(driver->transform().position() + Vec3(0, 0, -1.2f), {0, 0, 40}, 50);
  Step(4);
  EXPECT_FALSE(driver->Exploded());
  // A driver never set up has a threshold of 0: a soft touch breaks it, and the ragdoll and
  // debris come on while the follow anchor (outside its first child) stays.
  EXPECT_EQ(fresh->DestroyForce(), 0.0f);
  engine::Object* follow = fresh->Follow.get();
  ASSERT_NE(follow, nullptr);
  ASSERT_NE(fresh->object().child(0), follow);
  Throw(fresh->transform().position() + Vec3(0, 0, -0.8f), {0, 0, 10}, 0.1f);
  for (int i = 0; i < 10 && !fresh->Exploded(); ++i) Step();
  ASSERT_TRUE(fresh->Exploded());
  Step();
  EXPECT_TRUE(fresh->ragdoll->activeSelf());
  EXPECT_TRUE(fresh->debris->activeSelf());
  EXPECT_TRUE(fresh->Follow) << "the anchor is not in the destroyed first child";
  EXPECT_NE(fresh->object().child(0)->name(), "Seat");
  // The handle is weak: once the driver is gone it reads none.
  Object::Destroy(&fresh->object());
  Step();
  EXPECT_EQ(PlayerPart::Instance.get(), nullptr);
}

TEST_F(Breaking, AnExplosiveBoxPushesTheBodiesOfTheFirst64CollidersOnceEachAndRemovesItsEffectAfterItPlayed) {
  TntPart* tnt = PlacePreset<TntPart>("prefabs/parts/PresetTnt", {8, 0}, Box("parts/boxes/TntBox"));
  ASSERT_NE(tnt->particles.get(), nullptr);
  Start();
  // 80 small balls around it, none touching another, all within the radius.
  const Vec3 centre = tnt->transform().position();
  std::vector<engine::Rigidbody*> balls;
  for (int i = 0; i < 80; ++i) {
    float a = static_cast<float>(i) * 0.785398f, r = 0.8f + 0.018f * static_cast<float>(i);
    Vec3 at = centre + Vec3(r * std::cos(a), r * std::sin(a), (i % 2 ? 0.6f : -0.6f));
    ASSERT_LT(glm::length(at - centre) + 0.05f, tnt->explosionRadius);
    balls.push_back(Throw(at, Vec3(0), 0.1f, "Default", "Untagged", 0.05f));
  }
  Step();
  const Vec3 blast = tnt->transform().position();
  tnt->Explosion();
  // The same query, with room for all: the first 64 it returns are the ones pushed.
  std::vector<engine::Collider*> all(256, nullptr);
  const int found = engine::Physics::OverlapSphere(blast, tnt->explosionRadius, all);
  ASSERT_GT(found, TntPart::kMaxColliders);
  std::set<const engine::Rigidbody*> first;
  for (int i = 0; i < TntPart::kMaxColliders; ++i)
    if (engine::Rigidbody* b = all[static_cast<size_t>(i)]->attachedRigidbody()) first.insert(b);
  Step();
  int pushed = 0;
  for (engine::Rigidbody* b : balls) {
    const bool moved = glm::length(b->velocity()) > 1e-3f;
    pushed += moved;
    EXPECT_EQ(moved, first.count(b) == 1);
  }
  EXPECT_GT(pushed, 50);
  EXPECT_LT(pushed, 80);
  Object* effect = Object::Find("TntExplosion");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->parent(), nullptr);
  EXPECT_LT(glm::length(effect->transform().position() - blast), 1e-4f);
  engine::Ref<Object> effectRef(effect);
  Step(50);
  EXPECT_TRUE(effectRef) << "still playing";
  Step(20);
  EXPECT_FALSE(effectRef) << "removed once it has played";
}

TEST_F(Breaking, TheBoxSetUpGivesTheLookStrengthSoundsDecorationAndHiddenDebrisOfItsType) {
  auto deco = Object::CreateDetached("Deco");
  deco->transform().SetLocalPosition({3, 4, 5});
  MainPart* decorated = Place<MainPart>("prefabs/parts/PresetBox", {0, 4});
  decorated->Initialize(9, Box("parts/boxes/MetalBox"), deco.get(), false);
  const BoxPartType* metalType = Box("parts/boxes/MetalBox");
  EXPECT_EQ(metal->breakForce, metalType->BreakForce());
  EXPECT_EQ(metal->DestroyForce(), metalType->DestroyForce());
  EXPECT_EQ(metal->MainBody()->mass, metalType->Mass());
  auto* crate = metal->object().child(0)->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(crate->sharedMaterials(), metalType->Materials());
  EXPECT_NE(metal->object().FindChild("Destroy sound")->GetComponent<DestroyAudio>(), nullptr);
  for (const TagHitSound& hit : metalType->HitSounds()) {
    Object* o = metal->object().FindChild("Hit sound: " + hit.Tag);
    ASSERT_NE(o, nullptr) << hit.Tag;
    EXPECT_EQ(o->GetComponent<HitSound>()->tag, hit.Tag);
    EXPECT_EQ(o->GetComponent<engine::AudioSource>()->clip, hit.AudioSettings.Clip);
  }
  ASSERT_NE(metal->Debris(), nullptr);
  EXPECT_FALSE(metal->Debris()->activeSelf());
  EXPECT_EQ(metal->Debris()->parent(), &metal->object());
  // A decoration copy sits at the box's origin, unturned.
  Object* copy = decorated->object().FindChild("Deco");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().localPosition(), Vec3(0));
}

TEST_F(Breaking, ABoxWithoutTypeOrDestroySoundOrLookHolderIsSetUpWithOneLineAndStillWorks) {
  auto bare = Object::CreateDetached("Bare");
  bare->AddComponent<engine::BoxCollider>()->size = Vec3(0.9f);
  bare->AddComponent<engine::Rigidbody>()->isKinematic = true;
  bare->AddComponent<MainPart>()->connectionSides = DirectionFlags::Up;
  engine::Resources::Add("test/Bare", std::make_unique<engine::Template>(std::move(bare)));
  struct Case {
    const char* name;
    const char* templatePath;
    const BoxPartType* type;
    const char* line;
    bool destroySound;
  };
  const Case cases[] = {
      {"no box type", "prefabs/parts/PresetBox", nullptr, "no box type", false},
      {"no destroy sound", "prefabs/parts/PresetBox", MakeBoxType("Silent", Fields(5, "[]")), "no destroy sound", false},
      {"no mesh holder or renderer", "test/Bare", MakeBoxType("Plain", Fields(5)), "no mesh holder", true},
  };
  int x = 20;
  for (const Case& c : cases) {
    engine::LogCapture log;
    MainPart* p = PlacePreset<MainPart>(c.templatePath, {x, 0}, c.type, true);
    x += 3;
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(Errors(log), 1) << c.name << "\n" << log.Joined();
    EXPECT_EQ(log.Count(c.line), 1) << c.name << "\n" << log.Joined();
    EXPECT_EQ(p->object().FindChild("Destroy sound") != nullptr, c.destroySound) << c.name;
    EXPECT_TRUE(p->UseStar()) << c.name;
    if (c.type) {
      EXPECT_EQ(p->breakForce, c.type->BreakForce()) << c.name;
    }
  }
}

}  // namespace
