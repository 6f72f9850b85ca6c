// Hit sounds, connector materials and the trail choice, on the real part templates.
#include <algorithm>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/haptics/Haptics.h"
#include "engine/services/haptics/HapticsStandIn.h"
#include "game/vehicle/parts/HitSound.h"
#include "game/vehicle/parts/MaterialChanger.h"
#include "game/vehicle/parts/MaterialProvider.h"
#include "game/vehicle/parts/ParticleChanger.h"
#include "game/vehicle/parts/ParticleReward.h"
#include "game/vehicle/parts/ParticlesPack.h"

using engine::Object;
using engine::Vec2i;
using engine::Vec3;

namespace {

using Feedback = RunFixture;

// Loads through the shared cache, so the same path gives the same pointer and tests can compare
// materials by identity.
engine::MaterialPtr Material(const std::string& path) { return engine::SharedAssets<engine::Material>::Load(path); }

// Gives null both when the part has no "Mount" child and when that child has no renderer; callers
// assert on it before reading materials.
engine::MeshRenderer* Mount(const Part* p) {
  Object* o = p->object().FindChild("Mount");
  return o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
}

// A hit that arrives while the box's "Road" sound is playing starts neither sound nor haptics, yet
// the part still reports it through OnHit. Counting hits and haptic calls separately shows the
// difference: after two hits there is one haptic call, after three there are two.
TEST_F(Feedback, HitsWhileTheHitSoundPlaysAreDroppedHapticsIncluded) {
  auto* haptics = new engine::HapticsStandIn();
  engine::Haptics::Install(std::unique_ptr<engine::HapticsService>(haptics));
  MainPart* box = PlaceBox({0, 0}, Box("parts/boxes/WoodBox"));
  Launch();
  Step();
  engine::AudioSource* road = box->object().FindChild("Hit sound: Road")->GetComponent<engine::AudioSource>();
  // A light pebble tagged "Road" thrown at the box along `dir`.
  auto throwRoad = [&](Vec3 dir) {
    Object* o = Object::Create("Pebble");
    o->SetTag("Road");
    // The pebble starts 0.75 behind the box centre, against its flight direction: for {0, 0, 1}
    // that is z - 0.75, moving towards +z. With gravity off it flies straight.
    o->transform().SetPosition(box->transform().position() - dir * 0.75f);
    o->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->mass = 0.05f;
    rb->useGravity = false;
    // Pushes the new position to the physics engine before the velocity is set, so the body starts
    // from where it was just placed and not from the origin.
    engine::Physics::SyncTransforms();
    rb->SetVelocity(dir * 6.0f);
  };
  // Drops whatever launching and the first step triggered, so the list below holds pebble hits
  // alone.
  haptics->ClearCalls();
  int hits = 0;
  box->OnHit.Add(&box->object(), &hits, [&hits](const engine::Contact&) { ++hits; });
  throwRoad({0, 0, 1});
  Step(3);
  ASSERT_EQ(hits, 1);
  ASSERT_TRUE(road->isPlaying());
  const int light = static_cast<int>(engine::HapticPreset::LightImpact);
  EXPECT_EQ(haptics->played(), std::vector<int>{light});
  throwRoad({0, 0, -1});  // lands from behind while the first hit still sounds
  Step(3);
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(haptics->played().size(), 1u);
  // Once the sound is over, the next hit sounds again.
  for (int i = 0; i < 50 && road->isPlaying(); ++i) Step();
  ASSERT_FALSE(road->isPlaying());
  throwRoad({1, 0, 0});
  Step(3);
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(haptics->played(), (std::vector<int>{light, light}));
  EXPECT_FALSE(box->Exploded());
  engine::Haptics::Install(nullptr);
}

// The search stops at the first neighbour present, with up coming before left. A bare frame above
// therefore hides the box on the left, and the connector keeps its own hub material instead of
// trying the next neighbour.
TEST_F(Feedback, AConnectorTakesTheMainMaterialOfItsFirstNeighbourOnlyWhenThatOneHasAProvider) {
  const engine::MaterialPtr hub = Material("materials/parts/Hub0");
  const engine::MaterialPtr wood = Material("materials/Wood");
  enum class N { None, BareFrame, Box };
  struct Case {
    const char* name;
    N up, left;
    engine::MaterialPtr expected;
  };
  const Case cases[] = {
      {"a box above", N::Box, N::None, wood},
      {"a frame without provider above, a box at the left", N::BareFrame, N::Box, hub},
      {"only a box at the left", N::None, N::Box, wood},
      {"no neighbour", N::None, N::None, hub},
  };
  int x = 0;
  for (const Case& c : cases) {
    auto place = [&](N kind, Vec2i cell) {
      if (kind == N::Box) PlaceBox(cell, Box("parts/boxes/WoodBox"));
      if (kind == N::BareFrame) {
        Part* frame = Place("prefabs/parts/Frame0", cell);
        // Removed at once and not at the end of the step, because the wheel is placed and checked
        // in this same step and would otherwise still find the provider.
        Object::DestroyImmediate(frame->object().FindChild("Beam")->GetComponent<MaterialProvider>());
        EXPECT_EQ(frame->MaterialProvider(), nullptr);
      }
    };
    // Neighbours go in before the wheel, as its material is checked straight after placing, with
    // no UpdateState call in between.
    place(c.up, {x, 1});
    place(c.left, {x - 1, 0});
    Part* wheel = Place("prefabs/parts/Wheel0", {x, 0});
    ASSERT_NE(Mount(wheel), nullptr) << c.name;
    ASSERT_EQ(Mount(wheel)->sharedMaterials().size(), 1u) << c.name;
    EXPECT_EQ(Mount(wheel)->sharedMaterials()[0], c.expected) << c.name;
    // Each case uses columns x - 1 and x. Moving on by 4 leaves two empty columns, for example 1
    // and 2 between wheels at 0 and 4, so cases can't become each other's neighbours.
    x += 4;
  }
}

TEST_F(Feedback, ProvidersAndConnectorsOutsideTheirMaterialListsFallBackAndSaySoOnce) {
  MainPart* box = PlaceBox({-1, 0}, Box("parts/boxes/WoodBox"));
  auto* provider = box->object().FindChild("Crate")->GetComponent<MaterialProvider>();
  // Outside the provider's list, so it falls back to the first material instead of returning none.
  provider->materialId = 5;
  EXPECT_EQ(provider->GetMainMaterial(), Material("materials/Wood")) << "the first material";
  Part* wheel = Place("prefabs/parts/Wheel0", {0, 0});
  auto* changer = wheel->object().FindChild("Mount")->GetComponent<MaterialChanger>();
  const auto before = Mount(wheel)->sharedMaterials();
  // The mount has a single material, so slot 3 doesn't exist. The list has to stay as it was, and
  // the two updates below may log one line between them.
  changer->materialId = 3;
  engine::LogCapture log;
  wheel->UpdateState();
  wheel->UpdateState();
  EXPECT_EQ(Mount(wheel)->sharedMaterials(), before);
  EXPECT_EQ(log.Count("materialId 3"), 1) << log.Joined();
}

TEST_F(Feedback, AConnectorLeavesItsPartsNeighbourEventWhenItGoesFirstAndAHitSoundWithoutPartStaysSilent) {
  Part* wheel = Place("prefabs/parts/Wheel0", {0, 0});
  // Taken as a baseline because other components of the wheel may listen too; what matters is that
  // the count falls by exactly one.
  const size_t listeners = wheel->OnConnectionNeighbors.Count();
  ASSERT_GE(listeners, 1u);
  Object::Destroy(wheel->object().FindChild("Mount"));
  Step();
  EXPECT_EQ(wheel->OnConnectionNeighbors.Count(), listeners - 1);
  // Gives the wheel a neighbour, so the update has something to announce. A listener left behind
  // would be called on a destroyed component here.
  PlaceBox({0, 1}, Box("parts/boxes/WoodBox"));
  wheel->UpdateState();  // nothing left to call

  engine::LogCapture log;
  Object* loose = Object::Create("Loose sound");
  loose->AddComponent<engine::AudioSource>();
  auto* hit = loose->AddComponent<HitSound>();
  EXPECT_EQ(log.Count("no part above it"), 1) << log.Joined();
  engine::Contact contact;
  contact.object = loose;
  hit->PlaySound(contact);  // a call from elsewhere: the tag does not match, nothing plays
  EXPECT_FALSE(loose->GetComponent<engine::AudioSource>()->isPlaying());
}

// The driver's template carries the default trail ("Trail", with the changer).
struct TrailCase {
  const char* name;
  bool stored;
  int id;
  bool packLoads;
  const char* trail;  // the trail the driver shows
  int lines;          // lines of the changer
};

// Builds a separate world per case and returns the name of the trail the driver ends up with. The
// pack and the stored id must be in place before the driver is made, because the choice is made
// for new parts and not revised later.
std::string TrailOf(const TrailCase& c) {
  RunWorld w;
  if (!c.packLoads)
    engine::Resources::Add(ParticlesPack::kPath, std::make_unique<BoxPartType>());  // not a pack
  // Written only for stored cases, so that a missing preference and an explicit -1 are tested as
  // two different situations.
  if (c.stored) engine::Preferences::SetInt(ParticleChanger::ParticlePrefsKey, c.id);
  engine::LogCapture log;
  PlayerPart* driver = w.PlaceDriver({0, 0});
  Object* original = driver->object().FindChild("Trail");
  // Copied before the step, since the default trail may be destroyed during it. The replacement
  // must sit at the same spot.
  const Vec3 where = original ? original->transform().position() : Vec3(0);
  w.Step();
  EXPECT_EQ(log.Count("ParticleChanger"), c.lines) << c.name << "\n" << log.Joined();
  // "Trail" is looked for first, so a default trail left beside its replacement would be returned
  // and fail the case.
  for (const char* name : {"Trail", "SparkTrail", "SmokeTrail", "CandyTrail"}) {
    if (Object* t = driver->object().FindChild(name)) {
      EXPECT_EQ(t->parent(), &driver->object()) << c.name;
      EXPECT_LT(glm::length(t->transform().position() - where), 1e-4f) << c.name;
      return name;
    }
  }
  return "<none>";
}

// Unset and -1 both mean the default and stay silent. Ids 3 and -7 and a record of the wrong type
// also keep the default, but log one line each.
TEST(Trails, TheStoredTrailReplacesTheDefaultOneOnlyWhenThePackHasIt) {
  const TrailCase cases[] = {
      {"nothing stored", false, 0, true, "Trail", 0},
      {"the default, -1", true, -1, true, "Trail", 0},
      {"trail 0", true, 0, true, "SparkTrail", 0},
      {"trail 1", true, 1, true, "SmokeTrail", 0},
      {"past the end of the pack", true, 3, true, "Trail", 1},
      {"another negative id", true, -7, true, "Trail", 1},
      {"a pack that does not load", true, 0, false, "Trail", 1},
  };
  for (const TrailCase& c : cases) EXPECT_EQ(TrailOf(c), c.trail) << c.name;
}

TEST_F(Feedback, ATrailRewardStoresItsChoiceForPartsMadeAfterIt) {
  PlayerPart* before = PlaceDriver({0, 0});
  Object* o = Object::Create("Reward");
  auto* reward = o->AddComponent<ParticleReward>();
  reward->particleId = 1;
  // Called by name through the registry, the way data-driven events reach it, so "Use" has to stay
  // registered.
  ASSERT_TRUE(engine::Registry::Invoke(*reward, "Use"));
  EXPECT_EQ(engine::Preferences::GetInt("ParticleId", -1), 1);
  PlayerPart* after = PlaceDriver({3, 0});
  Step();
  // The driver made before the reward keeps its default trail even after the step; id 1 applies to
  // the later one.
  EXPECT_NE(before->object().FindChild("Trail"), nullptr);
  EXPECT_NE(after->object().FindChild("SmokeTrail"), nullptr);
  EXPECT_EQ(after->object().FindChild("Trail"), nullptr);
}

}  // namespace
