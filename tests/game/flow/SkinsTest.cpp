// The driver's skins in the shipped game: the stored skin put on at every build of the driver,
// a skin reward with the driver present and with none, names in the store that are refused, and
// the interface entries that tell whether a skin is owned and worn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/data/SharedAssets.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/vehicle/parts/Skin.h"
#include "game/vehicle/parts/SkinChanger.h"
#include "game/flow/economy/SkinChecker.h"
#include "game/flow/economy/SkinEquipEvent.h"
#include "game/flow/economy/SkinReward.h"
#include "game/vehicle/parts/PlayerPart.h"

using engine::Preferences;

namespace {

class Skins : public GameSceneFixture {
 protected:
  /// The map of a player past the first level, with `prepare` run on the store first.
  void OpenMap(const std::function<void()>& prepare = {}) {
    GiveConsent();
    Preferences::SetInt("MaxLevel", 1);
    if (prepare) prepare();
    ASSERT_NE(OpenGame(), nullptr);
    Step();
  }
  /// The first level's build screen, where the driver stands on the grid.
  void OpenBuild(const std::function<void()>& prepare = {}) {
    OpenMap(prepare);
    ASSERT_NE(Manager(), nullptr);
    Manager()->LevelStart(0);
    Step(2);
  }
  /// The mesh the driver's body wears now ("" when there is no driver), and its ragdoll's.
  static const engine::Mesh* BodyMesh(const char* path = "Body") {
    PlayerPart* driver = PlayerPart::Instance.get();
    engine::Object* body = driver ? driver->object().FindChild(path) : nullptr;
    auto* r = body ? body->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
    return r ? r->sharedMesh().get() : nullptr;
  }
  static const engine::Mesh* MeshOf(const char* skin) {
    const Skin* s = Skin::Load(skin);
    return s ? s->Mesh.get() : nullptr;
  }
  static const engine::Mesh* DefaultMesh() {
    return engine::SharedAssets<engine::Mesh>::Load("meshes/skins/Default").get();
  }
  /// A skin reward step in the active scene.
  static SkinReward* Reward(const char* skin) {
    auto* r = engine::Object::Create("SkinReward")->AddComponent<SkinReward>();
    r->skin = Skin::Load(skin);
    return r;
  }
};

TEST_F(Skins, TheShippedSkinsAreTwoLooksOfTheDriverBesidesTheDefault) {
  const std::vector<const engine::Mesh*> looks = {DefaultMesh(), MeshOf("Racer"), MeshOf("Astronaut")};
  for (const engine::Mesh* m : looks) ASSERT_NE(m, nullptr);
  EXPECT_NE(looks[0], looks[1]);
  EXPECT_NE(looks[1], looks[2]);
  EXPECT_EQ(Skin::Load("Racer")->Name(), "Racer");
}

TEST_F(Skins, WithNoStoredSkinTheDriverKeepsItsLookAndNothingIsStored) {
  OpenBuild();
  ASSERT_NE(PlayerPart::Instance.get(), nullptr);
  EXPECT_EQ(BodyMesh(), DefaultMesh());
  EXPECT_FALSE(Preferences::HasKey(SkinChanger::SaveKey));
}

TEST_F(Skins, TheStoredSkinIsPutOnAtEveryBuildOfTheDriverItsRagdollIncluded) {
  OpenBuild([] { Preferences::SetString(SkinChanger::SaveKey, "Astronaut"); });
  EXPECT_EQ(BodyMesh(), MeshOf("Astronaut"));
  EXPECT_EQ(Preferences::GetInt("UnlockSkinAstronaut", 0), 1);
  // The ragdoll is built when the driver breaks, and wears the skin then.
  EXPECT_EQ(BodyMesh("Ragdoll/Torso"), DefaultMesh());
  PlayerPart::Instance->object().FindChild("Ragdoll")->SetActive(true);
  EXPECT_EQ(BodyMesh("Ragdoll/Torso"), MeshOf("Astronaut"));
}

TEST_F(Skins, ARewardWithTheDriverPresentChangesItAtOnceAndTheEntriesFollow) {
  OpenBuild([] { Preferences::SetString(SkinChanger::SaveKey, "Astronaut"); });
  // Entries of the interface, switched on while the astronaut is worn.
  std::vector<std::string> heard;
  auto entry = [&](const char* skin, const std::string& name) {
    auto* o = engine::Object::Create(name);
    o->SetActive(false);
    auto* e = o->AddComponent<SkinEquipEvent>();
    if (skin) e->skin = Skin::Load(skin);
    e->Equip.AddListener([&heard, name] { heard.push_back(name + " equip"); });
    e->Unequip.AddListener([&heard, name] { heard.push_back(name + " unequip"); });
    o->SetActive(true);
  };
  entry(nullptr, "default");
  entry("Racer", "racer");
  entry("Astronaut", "astronaut");
  EXPECT_EQ(heard, (std::vector<std::string>{"default unequip", "racer unequip", "astronaut equip"}));
  heard.clear();

  Reward("Racer")->Use();
  EXPECT_EQ(BodyMesh(), MeshOf("Racer"));
  EXPECT_EQ(Preferences::GetString(SkinChanger::SaveKey), "Racer");
  EXPECT_EQ(Preferences::GetInt("UnlockSkinRacer", 0), 1);
  EXPECT_EQ(Preferences::GetInt("UnlockSkinAstronaut", 0), 1) << "an unlock is for good";
  // The default-look entry is told only when switched on.
  EXPECT_EQ(heard, (std::vector<std::string>{"racer equip", "astronaut unequip"}));
}

TEST_F(Skins, ARewardWithNoDriverStoresTheSkinAndTheNextBuildWearsIt) {
  OpenMap();
  ASSERT_EQ(PlayerPart::Instance.get(), nullptr);
  Reward("Racer")->Use();
  EXPECT_EQ(Preferences::GetString(SkinChanger::SaveKey), "Racer");
  EXPECT_EQ(Preferences::GetInt("UnlockSkinRacer", 0), 1);
  Manager()->LevelStart(0);
  Step(2);
  EXPECT_EQ(BodyMesh(), MeshOf("Racer"));
}

TEST_F(Skins, AStoredNameThatIsNoSkinGivesTheDefaultLookAndIsCleared) {
  struct Case {
    const char* stored;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"Ghost", "names no skin 'Skins/Ghost'"},            // an asset removed since
      {"../GameSettings", "is not a skin name"},            // climbs out of the skins
      {"Racer/../Astronaut", "is not a skin name"},
      {"sub\\Racer", "is not a skin name"},
      {"", nullptr},                                        // the default look, stored as such
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Stop();
    Start();
    engine::LogCapture logs;
    OpenBuild([&] { Preferences::SetString(SkinChanger::SaveKey, c.stored); });
    EXPECT_EQ(BodyMesh(), DefaultMesh());
    EXPECT_EQ(Preferences::GetString(SkinChanger::SaveKey, "unset"), "");
    if (c.line) {
      EXPECT_EQ(logs.Count(c.line), 1);
    }
  }
}

TEST_F(Skins, TheCheckerTellsWhetherTheSkinIsUnlockedWhenSwitchedOn) {
  OpenMap([] { Preferences::SetInt("UnlockSkinAstronaut", 1); });
  for (const char* skin : {"Racer", "Astronaut"}) {
    SCOPED_TRACE(skin);
    std::string said;
    auto* o = engine::Object::Create("Checker");
    o->SetActive(false);
    auto* c = o->AddComponent<SkinChecker>();
    c->skin = Skin::Load(skin);
    c->Unlocked.AddListener([&] { said += "unlocked "; });
    c->NotUnlocked.AddListener([&] { said += "locked "; });
    o->SetActive(true);
    EXPECT_EQ(said, std::string(skin) == "Racer" ? "locked " : "unlocked ");
  }
}

}  // namespace
