#pragma once
// The thrust parts and the umbrella on the construction grid, with the real templates: a headless
// runtime (physics, the scene loader for the layer names, input), an in-memory preferences store,
// the vehicle root with the grid under it, and the part kinds loaded. Frame pieces serve as the
// neighbours parts are mounted on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioKinds.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/construction/ConstructionKinds.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/parts/Car.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PartType.h"

class ThrustFixture : public ::testing::Test {
 protected:
  static constexpr float kCell = 1.1f;

  /// `extra` modules go after physics, the scene loader and input (the renderer, say).
  explicit ThrustFixture(std::vector<engine::EngineModule> extra = {}) {
    ResetAll();
    engine::RegisterPhysicsKinds();
    engine::RegisterAudioKinds();
    RegisterConstructionKinds();
    engine::RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(engine::SceneLoader::Module());
    options.modules.push_back(engine::PhysicsModule());
    options.modules.push_back(engine::Input::Module());
    for (auto& m : extra) options.modules.push_back(std::move(m));
    runner = std::make_unique<engine::HeadlessRunner>(options);
    runner->SetDelta(0.02f);
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>());
    // The kinds first: a kind loads its templates, and a template names its kind.
    for (const char* kind : {"Frame", "Propeller", "Rocket", "Umbrella"})
      EXPECT_NE(engine::Resources::Load<PartType>(std::string("parts/types/") + kind), nullptr) << kind;
    car = engine::Object::Create("Car")->AddComponent<Car>();
    grid = engine::Object::Create("Grid", &car->object())->AddComponent<Grid>();
    grid->cellSize = kCell;
  }
  ~ThrustFixture() override {
    runner.reset();
    engine::Preferences::Close();
    engine::Resources::UnloadAll();
    ResetAll();
  }
  static void ResetAll() {
    GameManager::ResetStatics();
    Part::ResetStatics();
    Grid::ResetStatics();
    Car::ResetStatics();
    engine::Input::Reset();
  }

  void Step(int frames = 1) { runner->Step(frames); }

  static const engine::Object& Template(const std::string& path) {
    auto* t = engine::Resources::Load<engine::Template>(path);
    EXPECT_NE(t, nullptr) << path;
    return *t->root();
  }
  /// A part from `templatePath` placed on the grid at `cell`, as the grid places it.
  template <class T = Part>
  static T* Place(const std::string& templatePath, engine::Vec2i cell) {
    Part* p = Grid::PlacePartToCell(cell, Template(templatePath), false);
    EXPECT_NE(p, nullptr) << templatePath;
    return dynamic_cast<T*>(p);
  }
  /// A frame piece at every offset of `offsets` from `cell`.
  static void Frames(engine::Vec2i cell, const std::vector<engine::Vec2i>& offsets) {
    for (engine::Vec2i o : offsets) Place("prefabs/parts/Frame0", cell + o);
  }
  /// Takes the part at `cell` off the grid and destroys it at once.
  static void Remove(engine::Vec2i cell) {
    Part* p = Grid::PartAt(cell);
    Grid::UnRegistry(cell);
    if (p) engine::Object::DestroyImmediate(&p->object());
  }
  /// Empties the grid.
  static void ClearGrid() {
    std::vector<engine::Vec2i> cells;
    for (const auto& entry : Grid::Parts()) cells.push_back(entry.first);
    for (engine::Vec2i cell : cells) Remove(cell);
  }
  /// The launch events, in the flow manager's order.
  static void Launch() {
    GameManager::OnGameStart.Raise();
    GameManager::OnGameStartNotClear.Raise();
    GameManager::GameStarted = true;
    GameManager::OnLateGameStart.Raise();
  }

  std::unique_ptr<engine::HeadlessRunner> runner;
  Car* car = nullptr;
  Grid* grid = nullptr;
};

// Neighbour offsets by name, as the tables read.
inline const engine::Vec2i kBelow{0, -1}, kAbove{0, 1}, kLeft{-1, 0}, kRight{1, 0};
