/*
 * Checks the data records behind vehicle parts: merge levels, blueprint layout, box types, and the
 * damage table that PartSettingsManager publishes. Records come in two ways, built in memory from
 * a field string or loaded by path from the assets folder, and log lines are counted to prove that
 * bad data is reported once and not silently. The damage tests build on the same fixture and put a
 * manager object into the runner's scene, which copies its table into a static that outlives the
 * object. Because resources, the assets path and that static are process-wide, the fixture resets
 * them after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/Registry.h"
#include "game/vehicle/parts/Blueprint.h"
#include "game/vehicle/parts/BoxPartType.h"
#include "game/vehicle/parts/MainPartType.h"
#include "game/vehicle/parts/PartSettingsManager.h"
#include "game/vehicle/parts/PartType.h"
#include "game/vehicle/parts/VehiclePartsKinds.h"
#include "tests/support/TestData.h"

using namespace engine;

namespace {

class PartDefinitions : public ::testing::Test {
 protected:
  // The part kinds are registered before the runner starts and before any record is loaded, since
  // a file names its kind as a string such as "BoxPartType".
  PartDefinitions() {
    RegisterVehiclePartsKinds();
    RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    runner = std::make_unique<HeadlessRunner>(options);
  }
  // The runner goes first, so the scene's objects are gone before the records they may point to
  // are unloaded. The path and the static table are put back last, otherwise a temporary folder or
  // a test's damage values would leak into the next test.
  ~PartDefinitions() override {
    runner.reset();
    Resources::UnloadAll();
    Application::SetAssetsPath(GAME_ASSETS_DIR);
    PartSettingsManager::PartSettings.clear();
  }
  // A record of `kind` read from `fields` the way a file is read.
  template <class T>
  T* Record(const std::string& path, const std::string& fields) {
    // Resources takes ownership, so the returned pointer is good until UnloadAll in the
    // destructor. The cast relies on Add handing back the very object just made.
    auto* t = static_cast<T*>(Resources::Add(path, std::make_unique<T>()));
    EXPECT_TRUE(Registry::SetValues(*t, fields));
    return t;
  }
  // Writes `text` as the asset `path` under a fresh assets folder used for the rest of the test.
  void WriteAsset(const std::string& path, const std::string& text) {
    // The first call switches the assets path, and later calls in the same test reuse the folder.
    // From then on the shipped assets can't be loaded by path. Process id and test name keep
    // parallel runs apart.
    if (tmp.empty()) {
      tmp = std::filesystem::temp_directory_path() / ("parts-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::create_directories(tmp);
      Application::SetAssetsPath(tmp.string());
    }
    std::filesystem::create_directories((tmp / path).parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and a Load right after it sees the whole text.
    std::ofstream(tmp / (path + ".json")) << text;
  }
  std::unique_ptr<HeadlessRunner> runner;
  std::filesystem::path tmp;
};

TEST_F(PartDefinitions, MergeAndDeMergeFollowTheTemplateLevels) {
  // Three levels give indices 0 to 2. The entries are null on purpose: the answers depend on how
  // many levels there are, not on what they hold.
  auto* type = Record<PartType>("parts/Test", R"({"PartLevels": [null, null, null]})");
  struct Case {
    int level;
    bool merge, demerge;
  };
  // Merging needs a level above and de-merging one below, so 0 can only go up and 2 only down.
  // Levels 3 and -1 lie outside the list and allow neither, although 3 has a level below it.
  const Case cases[] = {{0, true, false}, {1, true, true}, {2, false, true}, {3, false, false}, {-1, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(type->CanMerge(c.level), c.merge) << c.level;
    EXPECT_EQ(type->CanDeMerge(c.level), c.demerge) << c.level;
  }
}

TEST_F(PartDefinitions, MinPartCountLimitsMergingOnlyWhenSet) {
  auto* unlimited = Record<PartType>("parts/Unlimited", R"({"MinPartCount": 0})");
  auto* limited = Record<PartType>("parts/Limited", R"({"MinPartCount": 2})");
  // The comparison is strict: with a minimum of 2, two active parts may not merge but three may. A
  // minimum of 0 switches the limit off, so even 0 active parts pass.
  const std::pair<int, bool> cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {10, true}};
  for (auto [active, allowed] : cases) {
    EXPECT_TRUE(unlimited->MergeAllowedWith(active)) << active;
    EXPECT_EQ(limited->MergeAllowedWith(active), allowed) << active;
  }
}

TEST_F(PartDefinitions, BlueprintEntriesRunDownEachColumnFromTheTop) {
  auto* bp = Record<Blueprint>("blueprints/Test", R"({"Width": 3, "Height": 2, "Parts": [null, null, null, null, null, null]})");
  // Column is index / Height and row is index % Height, so with Height 2 entry 3 lands at column
  // 1, row 1. Width plays no part: entry 6 gives column 3, one past the last column of a blueprint
  // 3 wide.
  const Vec2i expected[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}};  // extras go on
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bp->ColumnAndRow(i), expected[i]) << i;

  LogCapture logs;
  // A zero Height would mean dividing by zero, so the result is an empty optional plus one log
  // line naming the record.
  bp->Height = 0;
  EXPECT_EQ(bp->ColumnAndRow(0), std::nullopt);
  EXPECT_EQ(logs.Count("Blueprint 'blueprints/Test': Height 0"), 1);
}

TEST_F(PartDefinitions, TheFirstBlueprintAndItsBoxTypesLoadFromTheAssets) {
  LogCapture logs;
  auto* bp = Resources::Load<Blueprint>("blueprints/Level1");
  ASSERT_NE(bp, nullptr);
  EXPECT_TRUE(logs.lines().empty()) << logs.Joined();  // every record, clip, mesh and material found
  EXPECT_EQ(bp->Width, 3);
  EXPECT_EQ(bp->Height, 2);
  ASSERT_EQ(bp->Parts.size(), 6u);
  EXPECT_FALSE(bp->Parts[3]);  // free cells for the player
  EXPECT_FALSE(bp->Parts[5]);
  const MainPartType* star = bp->Parts[2].get();
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(star->UseForStar());
  EXPECT_FALSE(star->UseRandom());
  EXPECT_TRUE(bp->Parts[0]->UseRandom());
  EXPECT_EQ(bp->Parts[0].get(), bp->Parts[1].get());  // one shared record

  const BoxPartType* metal = star->BoxPartType().get();
  ASSERT_NE(metal, nullptr);
  EXPECT_EQ(metal->path(), "parts/boxes/MetalBox");
  EXPECT_GT(metal->BreakForce(), 0.0f);
  EXPECT_GT(metal->Mass(), 0.0f);
  ASSERT_TRUE(metal->Mesh());
  ASSERT_EQ(metal->Materials().size(), 1u);
  EXPECT_TRUE(metal->Materials()[0]);
  ASSERT_EQ(metal->DestroySound().size(), 1u);
  ASSERT_TRUE(metal->DestroySound()[0].Clip);
  EXPECT_FLOAT_EQ(metal->DestroySound()[0].Pith, 0.7f);

  const BoxPartType* wood = Resources::Load<BoxPartType>("parts/boxes/WoodBox");
  ASSERT_NE(wood, nullptr);
  ASSERT_EQ(wood->HitSounds().size(), 2u);
  EXPECT_EQ(wood->HitSounds()[0].Tag, "Road");
  EXPECT_EQ(wood->HitSounds()[0].VibroType, HapticPreset::LightImpact);
  EXPECT_TRUE(wood->HitSounds()[0].AudioSettings.Clip);
  EXPECT_EQ(wood->HitSounds()[1].VibroType, HapticPreset::None);
}

TEST_F(PartDefinitions, ARecordWithMissingAndMistypedFieldsLoadsWithDefaultsAndOneLineEach) {
  // Mass has the wrong type and BreakForce is absent. Both end up 0, but only the mistyped one is
  // logged; DestroyForce, which comes after the bad field, is still read.
  WriteAsset("parts/boxes/Bad", R"({"kind": "BoxPartType", "fields": {"Mass": "heavy", "DestroyForce": 5.0}})");
  LogCapture logs;
  auto* box = Resources::Load<BoxPartType>("parts/boxes/Bad");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Mass(), 0.0f);
  EXPECT_EQ(box->BreakForce(), 0.0f);
  EXPECT_EQ(box->DestroyForce(), 5.0f);
  EXPECT_TRUE(box->HitSounds().empty());
  ASSERT_EQ(logs.lines().size(), 1u) << logs.Joined();
  EXPECT_EQ(logs.Count("Bad.json"), 1);
  EXPECT_EQ(logs.Count("'Mass'"), 1);
}

TEST_F(PartDefinitions, AnIntegerFieldOutOfRangeInAnyFormIsRefusedWithOneLine) {
  // 1e30 is a double: it is range-checked before any conversion to an integer.
  WriteAsset("parts/types/Hostile", ReadTestData("hostile/data-int-field-1e30.json"));
  LogCapture logs;
  auto* kind = Resources::Load<PartType>("parts/types/Hostile");
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->MinPartCount(), 0);
  ASSERT_EQ(logs.lines().size(), 1u) << logs.Joined();
  EXPECT_EQ(logs.Count("Hostile.json: record PartType, field 'MinPartCount': integer 1e+30 out of range; value kept"), 1)
      << logs.Joined();
}

TEST_F(PartDefinitions, AMalformedRecordOrAMissingOneIsNoneWithOneLine) {
  // The text stops before its closing braces, so parsing fails as a whole and no half-filled
  // blueprint comes back.
  WriteAsset("blueprints/Broken", R"({"kind": "Blueprint", "fields": {"Width": 3,)");
  LogCapture logs;
  EXPECT_EQ(Resources::Load<Blueprint>("blueprints/Broken"), nullptr);
  EXPECT_EQ(logs.lines().size(), 1u) << logs.Joined();
  // Cleared so that the missing file is counted on its own, apart from the broken one.
  logs.Clear();
  EXPECT_EQ(Resources::Load<Blueprint>("blueprints/Nowhere"), nullptr);
  EXPECT_EQ(logs.lines().size(), 1u) << logs.Joined();
}

class DamageTable : public PartDefinitions {
 protected:
  // The table is filled while the object is still detached, because the manager publishes it when
  // the scene adopts the object. The raw pointer has no owner between release() and Adopt, which
  // takes it over; the returned component lives as long as that object.
  PartSettingsManager* Manager(std::vector<PartSettings> table) {
    auto* m = Object::CreateDetached("settings").release();
    auto* c = m->AddComponent<PartSettingsManager>();
    c->partSettings = std::move(table);
    runner->scene().Adopt(std::unique_ptr<Object>(m));
    return c;
  }
};

TEST_F(DamageTable, TheDesignerTableCoversEveryLevelAndIsPublishedAtCreation) {
  auto* tpl = Resources::Load<Template>("prefabs/PartSettingsManager");
  ASSERT_NE(tpl, nullptr);
  Object::Instantiate(*tpl->root());
  // One entry per merge level the part kinds use (levels 0 to 5).
  ASSERT_EQ(PartSettingsManager::PartSettings.size(), 6u);
  for (int level = 0; level < 6; ++level) {
    const PartSettings* s = PartSettingsManager::ForLevel(level);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->DamageThreshold, 0.0f);
    EXPECT_LE(s->DamageThreshold, 1.0f);
    EXPECT_GT(s->DamageMultiple, 0.0f);
  }
}

// Levels past the end use the last entry and negative ones the first: 7 gives 0.3 and -1 gives
// 0.1. The second lookup of level 3 adds no line.
TEST_F(DamageTable, LookupIndexesByLevelAndClampsOutsideWithOneLinePerLevel) {
  Manager({{0.5f, 0.1f}, {0.6f, 0.2f}, {0.7f, 0.3f}});
  EXPECT_EQ(PartSettingsManager::ForLevel(1)->DamageMultiple, 0.2f);
  LogCapture logs;
  struct Case {
    int level;
    float multiple;
  };
  const Case cases[] = {{3, 0.3f}, {7, 0.3f}, {3, 0.3f}, {-1, 0.1f}, {0, 0.1f}, {2, 0.3f}};
  for (const Case& c : cases) EXPECT_EQ(PartSettingsManager::ForLevel(c.level)->DamageMultiple, c.multiple) << c.level;
  EXPECT_EQ(logs.lines().size(), 3u) << logs.Joined();  // levels 3, 7 and -1, once each
}

TEST_F(DamageTable, AnEmptyTableMeansNoDamage) {
  // The capture has to start before the manager is made, since the line about the empty table
  // comes at creation.
  LogCapture logs;
  Manager({});
  EXPECT_EQ(PartSettingsManager::ForLevel(0), nullptr);
  EXPECT_EQ(PartSettingsManager::ForLevel(0), nullptr);
  EXPECT_EQ(logs.lines().size(), 2u) << logs.Joined();  // the empty table, then level 0 once
}

TEST_F(DamageTable, ThePublishedTableOutlivesItsManagerUntilTheNextOneIsCreated) {
  PartSettingsManager* first = Manager({{0.5f, 0.1f}});
  Object::Destroy(&first->object());
  // Destroy is deferred, so a step is needed before the first manager is really gone.
  runner->Step();
  ASSERT_EQ(PartSettingsManager::PartSettings.size(), 1u);
  EXPECT_EQ(PartSettingsManager::ForLevel(0)->DamageThreshold, 0.5f);
  Manager({{0.9f, 0.4f}, {0.8f, 0.3f}});
  // Two entries, not three: a new manager replaces the published table and does not append to it.
  ASSERT_EQ(PartSettingsManager::PartSettings.size(), 2u);
  EXPECT_EQ(PartSettingsManager::ForLevel(0)->DamageThreshold, 0.9f);
}

TEST_F(DamageTable, TheManagerIsSetUpBeforeDefaultOrderComponents) {
  // Records how many entries are published at the moment its own OnCreate runs.
  struct Reader : Component {
    size_t seen = 0;
    void OnCreate() override { seen = PartSettingsManager::PartSettings.size(); }
  };
  auto* root = Object::CreateDetached("scene").release();
  // The reader is added ahead of the manager, so plain creation order would show it an empty
  // table. Seeing 2 proves that the manager's earlier execution order decides when the whole tree
  // is adopted at once.
  auto* reader = Object::Create("reader", root)->AddComponent<Reader>();
  Object::Create("settings", root)->AddComponent<PartSettingsManager>()->partSettings = {{0.5f, 0.1f}, {0.5f, 0.1f}};
  runner->scene().Adopt(std::unique_ptr<Object>(root));
  EXPECT_EQ(reader->seen, 2u);
}

}  // namespace
