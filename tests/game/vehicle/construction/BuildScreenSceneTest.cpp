/*
 * Loads the build screen's assets and scene as a run would and checks what they hold and what a
 * player first sees. The fixture swaps the base runtime for one with scene loading and rendering;
 * `Open` then loads the tests' copy of the scene and steps two frames, after which the tests read
 * the shared registries `Grid` and `MergeGrid`, the preferences and the camera's draw list. One
 * test compares that copy with the shipped scene, so what the others find holds for the shipped
 * one.
 */
#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "ConstructionFixture.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "game/vehicle/parts/GridPart.h"
#include "game/vehicle/parts/PlayerPart.h"
#include "game/vehicle/parts/PropellerPart.h"
#include "game/vehicle/parts/RocketPart.h"
#include "game/vehicle/parts/TntPart.h"
#include "game/vehicle/parts/UmbrellaPart.h"
#include "game/vehicle/parts/WheelPart.h"
#include "harness/LevelStartHarness.h"

using engine::Object;
using engine::Vec2i;

namespace {

class BuildScreenScene : public ConstructionFixture {
 protected:
  void SetUp() override {
    RegisterHarnessKinds();
    // The base runtime must be gone before the next is built; assigning over `runner` alone would
    // build the new one first and destroy the old one after.
    runner.reset();
    engine::RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(engine::SceneLoader::Module());
    options.modules.push_back(engine::RenderModule());
    runner = std::make_unique<engine::HeadlessRunner>(options);
  }
  void Open() {
    ASSERT_NE(OpenBuildScreen(), nullptr);
    Step(2);
  }
};

// True for T and for classes derived from it, false for null, so an empty cell fails a check
// instead of crashing it. As a plain function it also fits the function pointer in the table
// below.
template <class T>
bool Is(const Part* p) {
  return dynamic_cast<const T*>(p) != nullptr;
}

TEST_F(BuildScreenScene, EveryPartKindHasOneTemplateOfItsClassPerMergeLevel) {
  struct Case {
    const char* path;
    size_t levels;
    bool (*isClass)(const Part*);
  };
  const Case cases[] = {
      {"parts/types/Frame", 3, &Is<GridPart>},         {"parts/types/Wheel", 3, &Is<WheelPart>},
      {"parts/types/Propeller", 3, &Is<PropellerPart>}, {"parts/types/Rocket", 3, &Is<RocketPart>},
      {"parts/types/Umbrella", 2, &Is<UmbrellaPart>},
  };
  // Opened before the first load, so a kind or template that logs while loading fails the test at
  // its end.
  engine::LogCapture log;
  for (const Case& c : cases) {
    auto* kind = engine::Resources::Load<PartType>(c.path);
    ASSERT_NE(kind, nullptr) << c.path;
    ASSERT_EQ(kind->PartLevels().size(), c.levels) << c.path;
    for (size_t i = 0; i < c.levels; ++i) {
      const Object* tpl = kind->PartLevels()[i].get();
      ASSERT_NE(tpl, nullptr) << c.path << " " << i;
      const Part* part = tpl->GetComponent<Part>();
      ASSERT_NE(part, nullptr) << c.path << " " << i;
      EXPECT_TRUE(c.isClass(part)) << c.path << " " << i;
      // The level is the template's index in its kind's list, from 0: the three wheels carry 0, 1
      // and 2.
      EXPECT_EQ(part->Level, static_cast<int>(i)) << c.path;
      EXPECT_EQ(part->Type(), kind) << c.path;
    }
  }
  // Blueprint parts carry no kind and may not enter the merge zone.
  for (const char* preset : {"prefabs/parts/PresetBox", "prefabs/parts/PresetTnt", "prefabs/parts/PresetDriver",
                             "prefabs/parts/PresetUmbrella"}) {
    auto* tpl = engine::Resources::Load<engine::Template>(preset);
    ASSERT_NE(tpl, nullptr) << preset;
    const Part* part = tpl->root()->GetComponent<Part>();
    ASSERT_NE(part, nullptr) << preset;
    EXPECT_EQ(part->Type(), nullptr) << preset;
    EXPECT_FALSE(part->canPlaceToMerge) << preset;
    EXPECT_TRUE(Grid::IsBlueprintPart(part)) << preset;
  }
  EXPECT_EQ(log.lines().size(), 0u) << log.Joined();
}

TEST_F(BuildScreenScene, TheTestsCopyIsTheShippedSceneWithTheHarnessAndTheBuildScreenOff) {
  // The shipped scene names no test-only kind; the tests' copy differs from it only by the
  // harness, by the build screen waiting for it and by the flow manager switched off (it would
  // start the level at its creation, before the harness), so the two cannot drift apart.
  engine::Json shipped, copy;
  std::string problem;
  ASSERT_TRUE(engine::SceneLoader::ReadSceneFile("scenes/BuildScreen", shipped, problem)) << problem;
  ASSERT_TRUE(engine::Resources::ReadJsonFile(BuildScreenCopyFile(), copy, problem)) << problem;
  engine::Json& objects = copy["objects"];
  auto harness = std::find_if(objects.begin(), objects.end(), [](const engine::Json& o) { return o["name"] == "Harness"; });
  ASSERT_NE(harness, objects.end());
  EXPECT_EQ((*harness)["components"][0]["kind"], "LevelStartHarness");
  objects.erase(harness);
  // Checks the intended difference, then removes it from the copy, so the comparison of the whole
  // documents after the loop fails on anything else that differs.
  for (engine::Json& o : objects)
    if (o["name"] == "BuildScreen" || o["name"] == "GameManager") {
      EXPECT_EQ(o["active"], false) << o["name"];
      o.erase("active");
    }
  EXPECT_EQ(copy, shipped);
  // Searches the whole text, so the kind would be found at any depth.
  EXPECT_EQ(shipped.dump().find("LevelStartHarness"), std::string::npos);
}

TEST_F(BuildScreenScene, AFreshStartShowsTheBlueprintAndTheSeededMergeZone) {
  engine::LogCapture log;
  Open();
  EXPECT_EQ(log.Count("[error]"), 0) << log.Joined();
  // The 3 × 2 blueprint at level index 4: the driver is entry 2, the explosive box entry 4.
  ASSERT_EQ(Grid::Parts().size(), 6u);
  // With the four boxes below, these two make up the six entries: x runs from -1 to 1 in the rows
  // y = 0 and y = -1.
  EXPECT_TRUE(Is<PlayerPart>(Grid::PartAt({0, 0})));
  EXPECT_TRUE(Is<TntPart>(Grid::PartAt({1, 0})));
  for (Vec2i c : {Vec2i(-1, 0), Vec2i(-1, -1), Vec2i(0, -1), Vec2i(1, -1)}) EXPECT_TRUE(Is<MainPart>(Grid::PartAt(c)));
  EXPECT_FALSE(Grid::PartPlaced());
  std::vector<std::string> zone;
  // An empty cell is written as "-", so the list also fixes which cell is free: five are seeded,
  // the sixth is empty.
  for (const auto& c : MergeGrid::Cells()) zone.push_back(c->Part() ? Kind(c->Part()) : "-");
  EXPECT_EQ(zone, (std::vector<std::string>{"parts/types/Wheel", "parts/types/Propeller", "parts/types/Wheel",
                                            "parts/types/Frame", "parts/types/Rocket", "-"}));
  EXPECT_EQ(Text("GridC"), "");
  // The catalogue holds the player's kinds only; boxes and the driver come from blueprints.
  auto* catalogue = Object::FindComponent<SaveManager>();
  ASSERT_NE(catalogue, nullptr);
  std::vector<std::string> kinds;
  for (const auto& k : catalogue->partTypes) kinds.push_back(k ? k->path() : "<none>");
  EXPECT_EQ(kinds, (std::vector<std::string>{"parts/types/Frame", "parts/types/Wheel", "parts/types/Propeller",
                                             "parts/types/Rocket", "parts/types/Umbrella"}));
  // The grid drawer queues the 9 zone tiles for the camera.
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  const engine::DrawList* list = engine::Graphics::LastDrawList(*cam);
  ASSERT_NE(list, nullptr);
  size_t tiles = 0;
  // A tile is an item without a renderer; the comparison adds 1 or 0.
  for (const auto& item : list->transparent) tiles += item.renderer == nullptr;
  EXPECT_EQ(tiles, 9u);
}

TEST_F(BuildScreenScene, TheNextRunRestoresTheStoredConstruction) {
  Open();
  // The player's frame is put on the grid from the merge zone, as a drop would.
  MergeCell* cell = MergeGrid::Cells()[3].get();
  Part* frame = cell->Part();
  ASSERT_NE(frame, nullptr);
  // Both links are cut, the cell's to the part and the part's to the cell, before the grid takes
  // the part; otherwise it would still count as lying in the merge zone.
  cell->Registry(nullptr);
  frame->SetCurrentCell(nullptr);
  // (1, 1) lies outside the blueprint's rows -1 and 0, so it is free.
  ASSERT_TRUE(Grid::Registry({1, 1}, frame));
  // A restart reloads the scene; the construction comes back from the store.
  ASSERT_NE(OpenBuildScreen(), nullptr);
  Step(2);
  // Six again and not seven: the blueprint alone, with the frame back in merge cell 3.
  EXPECT_EQ(Grid::Parts().size(), 6u) << "a fresh start sends the player's frame to the merge zone";
  EXPECT_EQ(Kind(MergeGrid::Cells()[3]->Part()), "parts/types/Frame");
  EXPECT_EQ(MergeGrid::Cells()[3]->Part()->Level, 2);
}

}  // namespace
