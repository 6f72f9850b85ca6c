// Restoring a full 9 × 9 construction with a full merge zone, one registry change with its save,
// and the drag on a full 9 × 9 grid of the real part templates (one drag step; one merge with its
// save), against an in-memory preferences store.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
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
#include "game/vehicle/construction/PartDrag.h"
#include "game/vehicle/construction/SaveManager.h"
#include "game/vehicle/parts/Blueprint.h"
#include "game/vehicle/parts/GridPart.h"
#include "game/vehicle/parts/WheelPart.h"
#include "tests/game/vehicle/construction/TestPartKind.h"

using engine::Object;
using engine::Vec2i;

namespace {

constexpr int kMergeCells = 8;

// A headless runtime with the construction kinds and an in-memory store; log lines are dropped.
std::unique_ptr<engine::HeadlessRunner> StartQuietly(std::vector<engine::EngineModule> modules) {
  engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  RegisterConstructionKinds();
  engine::RuntimeOptions options;
  options.assetsPath = GAME_ASSETS_DIR;
  options.modules = std::move(modules);
  auto runner = std::make_unique<engine::HeadlessRunner>(options);
  engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>());
  return runner;
}

// The build screen as a level start finds it: grid, catalogue, level, merge zone (which
// restores its cells at its creation).
std::vector<Object*> BuildScreenObjects(const std::vector<PartType*>& kinds, Blueprint* blueprint) {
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

void TearDownScreen(const std::vector<Object*>& objects) {
  for (Object* o : objects) Object::DestroyImmediate(o);
  Grid::ResetStatics();
  MergeGrid::ResetStatics();
  GameManager::ResetStatics();
}

struct World {
  std::unique_ptr<engine::HeadlessRunner> runner;
  std::vector<PartType*> kinds;
  Blueprint* blueprint = nullptr;

  World() {
    runner = StartQuietly({});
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
  std::vector<Object*> BuildScreen() { return BuildScreenObjects(kinds, blueprint); }
  static void TearDown(const std::vector<Object*>& objects) { TearDownScreen(objects); }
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

// The build screen of a 9 × 9 level with every cell taken by a real frame or wheel, a merge zone
// of 8 cells, and an orthographic camera over the grid. The pointer is fed to Input and the
// object under it named by a picker, so the press, drag steps and release reach the part as in play.
struct DragWorld {
  std::unique_ptr<engine::HeadlessRunner> runner;
  PartType* frame = nullptr;
  PartType* wheel = nullptr;
  std::vector<Object*> objects;
  engine::Camera* cam = nullptr;
  Object* picked = nullptr;

  DragWorld() {
    runner = StartQuietly({engine::RenderModule()});
    engine::Input::SetPicker([this](engine::Vec2) { return picked; });
    frame = engine::Resources::Load<PartType>("parts/types/Frame");
    wheel = engine::Resources::Load<PartType>("parts/types/Wheel");
    auto* blueprint = static_cast<Blueprint*>(engine::Resources::Add("bench/Drag9x9", std::make_unique<Blueprint>()));
    blueprint->Width = 9;
    blueprint->Height = 9;
    Object* camObject = Object::Create("Camera");
    camObject->transform().SetPosition({0, 0, -10});
    cam = camObject->AddComponent<engine::Camera>();
    cam->projection = engine::ProjectionType::Orthographic;
    cam->orthographicSize = 6;
    objects = BuildScreenObjects({frame, wheel}, blueprint);
    objects.push_back(camObject);
    for (int y = 4; y >= -4; --y)
      for (int x = -4; x <= 4; ++x) Place({x, y}, (x + y) & 1 ? wheel : frame, (x * 7 + y + 63) % 3);
    for (int i = 1; i < kMergeCells; ++i) Spawn(i, wheel, 1);
    runner->Step();
  }
  ~DragWorld() {
    engine::Input::SetPicker(nullptr);
    TearDownScreen(objects);
    runner.reset();
    engine::Preferences::Close();
    engine::Resources::UnloadAll();
  }
  static Part* Place(Vec2i cell, const PartType* kind, int level) {
    return Grid::PlacePartToCell(cell, *kind->PartLevels()[static_cast<size_t>(level)], false);
  }
  static Part* Spawn(int cell, const PartType* kind, int level) {
    return MergeGrid::Instance()->SpawnPartToCell(*kind->PartLevels()[static_cast<size_t>(level)],
                                                  MergeGrid::Cells()[static_cast<size_t>(cell)].get(), false);
  }
  engine::Vec2 Screen(Vec2i cell) const {
    engine::Vec3 p = cam->WorldToScreenPoint(Grid::CellToWorld(cell));
    return {p.x, p.y};
  }
  // One input step with the pointer held (or not) at `at`.
  static void Pointer(bool held, engine::Vec2 at) {
    engine::Input::SetPointer(held, at);
    engine::Input::Step();
  }
};

// A part of the full grid carried back and forth between two taken cells: every step is a new
// cell, so each one runs the whole grid test (zone, registry, re-orientation, highlight).
void BM_DragStepOnAFull9x9Grid(benchmark::State& state) {
  DragWorld world;
  Part* part = Grid::PartAt({0, 0});
  world.picked = &part->object();
  DragWorld::Pointer(true, world.Screen({0, 0}));  // press
  DragWorld::Pointer(true, world.Screen({0, 0}));  // the first drag step
  if (!part->Dragged()) state.SkipWithError("the drag did not start");
  const engine::Vec2 a = world.Screen({1, 0}), b = world.Screen({0, 1});
  bool there = false;
  for (auto _ : state) {
    DragWorld::Pointer(true, there ? a : b);
    there = !there;
  }
  DragWorld::Pointer(false, world.Screen({0, 0}));
  if (Grid::PartAt({0, 0}) != part) state.SkipWithError("the part did not go back");
}
BENCHMARK(BM_DragStepOnAFull9x9Grid)->Unit(benchmark::kMicrosecond);

// A level-0 frame of the full grid dropped onto the level-0 frame of merge cell 0: both go, the
// level-1 frame is made, the grid cell, both merge-cell keys and the global save are written and
// committed to the store.
void BM_MergeWithItsSaveOnAFull9x9Grid(benchmark::State& state) {
  DragWorld world;
  MergeCell* target = MergeGrid::Cells()[0].get();
  const Vec2i from{4, 4};
  Object* merged = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    if (merged) {
      target->Registry(nullptr);
      Object::DestroyImmediate(merged);
    }
    Part* mine = Grid::PartAt(from);
    if (mine) {
      Grid::UnRegistry(from);
      Object::DestroyImmediate(&mine->object());
    }
    mine = DragWorld::Place(from, world.frame, 0);
    DragWorld::Spawn(0, world.frame, 0);
    world.runner->Step();
    engine::Preferences::Flush();
    world.picked = &mine->object();
    DragWorld::Pointer(true, world.Screen(from));
    MergeCell::SetSelectedCell(target);
    DragWorld::Pointer(true, world.Screen({6, 3}));
    state.ResumeTiming();
    DragWorld::Pointer(false, world.Screen({6, 3}));
    engine::Preferences::Flush();
    state.PauseTiming();
    Part* result = target->Part();
    if (!result || result->Level != 1 || Grid::PartAt(from)) state.SkipWithError("no merge");
    merged = result ? &result->object() : nullptr;
    world.runner->Step();  // the two old parts go at the end of the frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MergeWithItsSaveOnAFull9x9Grid)->Unit(benchmark::kMicrosecond);

}  // namespace
