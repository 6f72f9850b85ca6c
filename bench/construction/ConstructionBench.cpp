// Restoring a full 9 × 9 construction with a full merge zone, and one registry change with its
// save, against an in-memory preferences store.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/foundation/SaveHelper.h"
#include "game/levels/Level.h"
#include "game/vehicle/construction/ConstructionKinds.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/construction/SaveManager.h"
#include "game/vehicle/parts/Blueprint.h"
#include "game/vehicle/parts/GridPart.h"
#include "game/vehicle/parts/WheelPart.h"
#include "tests/game/vehicle/construction/TestPartKind.h"

using engine::Object;
using engine::Vec2i;

namespace {

constexpr int kMergeCells = 8;

struct World {
  std::unique_ptr<engine::HeadlessRunner> runner;
  std::vector<PartType*> kinds;
  Blueprint* blueprint = nullptr;

  World() {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    RegisterConstructionKinds();
    engine::RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    runner = std::make_unique<engine::HeadlessRunner>(options);
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>());
    kinds.push_back(MakeKind<GridPart>("Frame", 3));
    kinds.push_back(MakeKind<WheelPart>("Wheel", 3));
    blueprint = static_cast<Blueprint*>(engine::Resources::Add("bench/Blueprint", std::make_unique<Blueprint>()));
    blueprint->Width = 9;
    blueprint->Height = 9;
    // A saved construction: every one of the 81 cells and every merge cell holds a part.
    std::vector<Vec2i> cells;
    for (int y = 4; y >= -4; --y)
      for (int x = -4; x <= 4; ++x) {
        cells.push_back({x, y});
        Store(Grid::CellKey({x, y}), kinds[static_cast<size_t>((x + y) & 1)], (x * 7 + y) % 3 < 0 ? 0 : (x * 7 + y) % 3);
      }
    SaveHelper::Save(cells, "GridC");
    for (int i = 0; i < kMergeCells; ++i) Store(MergeCell::Key(i), kinds[static_cast<size_t>(i & 1)], i % 3);
  }
  ~World() {
    runner.reset();
    engine::Preferences::Close();
    engine::Resources::UnloadAll();
  }
  static void Store(const std::string& key, const PartType* kind, int level) {
    engine::Preferences::SetString(key, kind->path());
    engine::Preferences::SetInt("Level" + key, level);
  }
  template <class T>
  PartType* MakeKind(const std::string& name, int levels) {
    return MakeTestPartKind<T>("bench", name, levels, 0);
  }
  // The build screen as a level start finds it: grid, catalogue, level, merge zone (which
  // restores its cells at its creation).
  std::vector<Object*> BuildScreen() {
    Object* gridObject = Object::Create("Grid");
    auto* save = gridObject->AddComponent<SaveManager>();
    for (PartType* k : kinds) save->partTypes.emplace_back(k);
    gridObject->AddComponent<Grid>();
    Object* levelObject = Object::Create("Level");
    auto* level = levelObject->AddComponent<Level>();
    level->Blueprint = blueprint;
    GameManager::CurrentLevelID = 0;
    GameManager::CurrentLevel = level;
    Object* zone = Object::Create("MergeZone");
    zone->SetActive(false);
    for (int i = 0; i < kMergeCells; ++i) Object::Create("Cell", zone)->AddComponent<MergeCell>();
    zone->AddComponent<MergeGrid>();
    zone->SetActive(true);
    return {gridObject, levelObject, zone};
  }
  static void TearDown(const std::vector<Object*>& objects) {
    for (Object* o : objects) Object::DestroyImmediate(o);
    Grid::ResetStatics();
    MergeGrid::ResetStatics();
    GameManager::ResetStatics();
  }
};

void BM_RestoreFull9x9WithFullMergeZone(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    std::vector<Object*> screen = world.BuildScreen();
    Grid::Load(true);
    benchmark::DoNotOptimize(Grid::Parts().size());
    state.PauseTiming();
    if (Grid::Parts().size() != 81 || MergeGrid::FreeCount() != 0) state.SkipWithError("construction not restored");
    // A restore writes the stored construction again; keep the next iteration's input.
    World::TearDown(screen);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RestoreFull9x9WithFullMergeZone)->Unit(benchmark::kMicrosecond);

void BM_OneRegistryChangeWithItsSave(benchmark::State& state) {
  World world;
  std::vector<Object*> screen = world.BuildScreen();
  Grid::Load(true);
  // Free one cell so that a part can move to it and back.
  Part* p = Grid::PartAt({4, -4});
  Grid::UnRegistry({4, -4});
  Object::DestroyImmediate(&p->object());
  bool there = false;
  for (auto _ : state) {
    if (there) Grid::Move({4, -4}, {3, -4});
    else Grid::Move({3, -4}, {4, -4});
    there = !there;
    if (state.range(0)) engine::Preferences::Flush();  // the end-of-frame commit of the change
  }
  World::TearDown(screen);
}
BENCHMARK(BM_OneRegistryChangeWithItsSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
