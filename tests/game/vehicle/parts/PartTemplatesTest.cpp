// The designer data a run needs: every part template falls once launched and is on the "Part"
// layer, connectors take their neighbour's look, the driver carries a follow point and a ragdoll,
// box types break with debris and sounds, the explosive box has its blast, and the trails pack
// has trails to choose from.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/parts/MaterialChanger.h"
#include "game/vehicle/parts/MaterialProvider.h"
#include "game/vehicle/parts/ParticleChanger.h"
#include "game/vehicle/parts/ParticlesPack.h"
#include "game/vehicle/parts/MainPartType.h"
#include "game/vehicle/parts/TntPart.h"

using engine::Object;

namespace {

using PartTemplates = RunFixture;

std::vector<std::string> TemplatePaths() {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(std::string(GAME_ASSETS_DIR) + "/prefabs/parts"))
    if (e.path().extension() == ".json") out.push_back("prefabs/parts/" + e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

/// Objects of `root`'s tree outside the subtrees that start switched off (ragdoll, debris).
void Live(const Object& o, std::vector<const Object*>& out) {
  if (!o.activeSelf()) return;
  out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) Live(*o.child(i), out);
}

TEST_F(PartTemplates, EveryPartTemplateIsOnThePartLayerFallsOnceDynamicAndDeclaresTheHighlight) {
  const int partLayer = engine::Layers::NameToLayer("Part");
  ASSERT_GE(partLayer, 0);
  const std::vector<std::string> paths = TemplatePaths();
  ASSERT_GE(paths.size(), 15u);
  engine::LogCapture log;
  for (const std::string& path : paths) {
    const Object& root = Template(path);
    const Part* part = root.GetComponent<Part>();
    ASSERT_NE(part, nullptr) << path;
    auto* body = root.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << path;
    EXPECT_TRUE(body->useGravity) << path;
    EXPECT_TRUE(body->isKinematic) << path << ": kinematic until the launch";
    std::vector<const Object*> live;
    Live(root, live);
    for (const Object* o : live) {
      EXPECT_EQ(o->layer(), partLayer) << path << " / " << o->name();
      if (auto* r = o->GetComponent<engine::MeshRenderer>()) {
        for (const auto& m : r->sharedMaterials()) {
          ASSERT_TRUE(m) << path << " / " << o->name();
          EXPECT_TRUE(m->values().Has("_Highlight")) << path << " / " << o->name();
        }
      }
    }
    // Parts that hang on a neighbour show a connector taking the neighbour's look; the parts
    // they hang on supply it.
    const bool hangs = path.find("Wheel") != std::string::npos || path.find("Propeller") != std::string::npos ||
                       path.find("Rocket") != std::string::npos || path.find("Umbrella") != std::string::npos;
    if (hangs) {
      // A rocket keeps its own rotation, so each of its nozzles carries its own bracket.
      Object* mount = root.FindChild(path.find("Rocket") != std::string::npos ? "Nozzle/Mount" : "Mount");
      ASSERT_NE(mount, nullptr) << path;
      auto* changer = mount->GetComponent<MaterialChanger>();
      auto* renderer = mount->GetComponent<engine::MeshRenderer>();
      ASSERT_TRUE(changer && renderer) << path;
      EXPECT_LT(static_cast<size_t>(changer->materialId), renderer->sharedMaterials().size()) << path;
      if (path.find("Wheel") != std::string::npos) {
        EXPECT_EQ(root.child(0), mount) << path << ": the mount is first";
      }
    } else {
      EXPECT_NE(root.GetComponentInChildren<MaterialProvider>(true), nullptr) << path;
    }
  }
  EXPECT_EQ(log.lines().size(), 0u) << log.Joined();
  // The player owns no box, explosive box or driver kind: those are placed by blueprints only.
  for (const char* gone : {"Box", "Tnt", "Driver"})
    EXPECT_FALSE(std::filesystem::exists(std::string(GAME_ASSETS_DIR) + "/parts/types/" + gone + ".json")) << gone;
}

TEST_F(PartTemplates, TheDriverBoxTypesExplosiveBoxAndTrailsCarryWhatBreakingAndTrailsNeed) {
  const auto& driverRoot = Template("prefabs/parts/PresetDriver");
  const auto* driver = driverRoot.GetComponent<PlayerPart>();
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(driver->Follow.get(), nullptr);
  EXPECT_FALSE(driver->Follow->IsChildOf(driverRoot.child(0))) << "breaking destroys the first child";
  EXPECT_NE(driver->Follow.get(), driverRoot.child(0));
  for (const Object* shown : {driver->ragdoll.get(), driver->debris.get()}) {
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(shown->GetComponentsInChildren<engine::Rigidbody>(true).empty());
  }
  EXPECT_NE(driverRoot.GetComponentInChildren<ParticleChanger>(true), nullptr) << "the default trail";

  for (const char* path : {"parts/boxes/WoodBox", "parts/boxes/MetalBox", "parts/boxes/TntBox"}) {
    const BoxPartType* t = Box(path);
    ASSERT_NE(t, nullptr) << path;
    ASSERT_NE(t->Debris().get(), nullptr) << path;
    EXPECT_FALSE(t->Debris()->activeSelf()) << path << ": shown only by the explosion";
    ASSERT_FALSE(t->DestroySound().empty()) << path;
    for (const auto& s : t->DestroySound()) EXPECT_TRUE(s.Clip) << path;
    ASSERT_FALSE(t->HitSounds().empty()) << path;
    EXPECT_EQ(t->HitSounds().front().Tag, "Road") << path;
    for (const auto& h : t->HitSounds()) EXPECT_TRUE(h.AudioSettings.Clip) << path << " " << h.Tag;
  }

  const auto* tnt = Template("prefabs/parts/PresetTnt").GetComponent<TntPart>();
  ASSERT_NE(tnt, nullptr);
  ASSERT_NE(tnt->particles.get(), nullptr);
  EXPECT_NE(tnt->particles->GetComponentInChildren<engine::ParticleSystem>(true), nullptr);
  EXPECT_GT(tnt->explosionForce, 0.0f);
  EXPECT_GT(tnt->explosionRadius, 0.0f);
  const auto* tntEntry = engine::Resources::Load<MainPartType>("parts/preset/TntBox");
  ASSERT_NE(tntEntry, nullptr);
  EXPECT_EQ(tntEntry->BoxPartType().get(), Box("parts/boxes/TntBox")) << "its own look, not a wood box's";

  const auto* pack = engine::Resources::Load<ParticlesPack>(ParticlesPack::kPath);
  ASSERT_NE(pack, nullptr);
  ASSERT_GE(pack->Particles().size(), 2u);
  for (const auto& trail : pack->Particles()) {
    ASSERT_NE(trail.get(), nullptr);
    EXPECT_NE(trail->GetComponentInChildren<engine::ParticleSystem>(true), nullptr) << trail->name();
  }
}

}  // namespace
