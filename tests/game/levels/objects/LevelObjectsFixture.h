#pragma once
// A headless runtime with physics, the scene loader (the project's layers), an in-memory store
// and the level objects' start-up hooks, with every static they touch back at its start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Ui.h"
#include "game/flow/FlowKinds.h"
#include "game/flow/GameManager.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/foundation/TimerExtension.h"
#include "game/levels/Level.h"
#include "game/levels/objects/BallTarget.h"
#include "game/levels/objects/DieLineSpawner.h"
#include "game/levels/objects/FinishTrigger.h"
#include "game/levels/objects/LevelObjectsKinds.h"
#include "game/levels/track/Spline.h"
#include "game/levels/track/SplineProgress.h"
#include "game/vehicle/parts/Car.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PartKinds.h"
#include "game/vehicle/parts/PlayerPart.h"

class LevelObjectsFixture : public ::testing::Test {
 protected:
  explicit LevelObjectsFixture(float delta = 1.0f / 60.0f) {
    ResetAll();
    RegisterFlowKinds();
    RegisterPartKinds();
    engine::Ui::RegisterKinds();
    TimerExtension::RegisterStartupHook();
    RegisterLevelObjectsStartupHooks();
    engine::RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(engine::SceneLoader::Module());
    options.modules.push_back(engine::PhysicsModule());
    runner = std::make_unique<engine::HeadlessRunner>(options);
    runner->SetDelta(delta);
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>());
  }
  ~LevelObjectsFixture() override {
    runner.reset();
    engine::Preferences::Close();
    engine::Resources::UnloadAll();
    ResetAll();
  }
  static void ResetAll() {
    GameManager::ResetStatics();
    SplineProgress::ResetStatics();
    DieLineSpawner::ResetStatics();
    MoneyUI::ResetStatics();
    TimerExtension::Reset();
    Part::ResetStatics();
    Car::ResetStatics();
    BallTarget::Instance.Reset();
    PlayerPart::Instance.Reset();
    FinishTrigger::OnPlayerEndLevel.Clear();
  }
  void Step(int frames = 1) { runner->Step(frames); }

 public:
  /// A switched-off object that the test fills and then switches on, as a loaded scene has it.
  static engine::Object* Inactive(const std::string& name, engine::Object* parent = nullptr) {
    engine::Object* o = engine::Object::Create(name, parent);
    o->SetActive(false);
    return o;
  }
  /// A box collider (a body when `mass` > 0, kinematic when `kinematic`) on a new object.
  static engine::Object* Box(const std::string& name, engine::Vec3 at, engine::Vec3 size, float mass = 0,
                             bool kinematic = false, engine::Object* parent = nullptr) {
    engine::Object* o = engine::Object::Create(name, parent);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->size = size;
    if (mass > 0 || kinematic) {
      auto* b = o->AddComponent<engine::Rigidbody>();
      b->mass = mass > 0 ? mass : 1;
      b->isKinematic = kinematic;
    }
    return o;
  }

 protected:
  /// A straight track along +z from `at`, `length` long, with a 6-wide road collider of `layer`
  /// (its top at the spline), with `SplineProgress`.
  SplineProgress* StraightTrack(engine::Vec3 at, float length, const std::string& layer = "Road", bool inverse = false) {
    engine::Object* o = Inactive("Track");
    o->transform().SetPosition(at);
    auto* s = o->AddComponent<Spline>();
    s->AddNode(std::make_shared<SplineNode>(engine::Vec3(0), engine::Vec3(0, 0, length / 3)));
    s->AddNode(std::make_shared<SplineNode>(engine::Vec3(0, 0, length), engine::Vec3(0, 0, length * 4 / 3)));
    auto* p = o->AddComponent<SplineProgress>();
    p->inverse = inverse;
    engine::Object* road = Box("Road", at + engine::Vec3(0, -0.25f, length / 2), engine::Vec3(6, 0.5f, length), 0, false, o);
    road->SetLayer(engine::Layers::NameToLayer(layer));
    road->SetTag("Road");
    o->SetActive(true);
    spline = s;
    return p;
  }
  /// A level object made current as level `id`.
  Level* CurrentLevel(int id) {
    engine::Object* o = engine::Object::Create("Level" + std::to_string(id));
    Level* level = o->AddComponent<Level>();
    GameManager::CurrentLevelID = id;
    GameManager::CurrentLevel = level;
    return level;
  }
  /// A driver part tagged "Player" on the "Part" layer, with a body and a box collider.
  PlayerPart* Driver(engine::Vec3 at, bool gravity = true) {
    engine::Object* o = Inactive("Driver");
    o->SetTag("Player");
    o->SetLayer(engine::Layers::NameToLayer("Part"));
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>();
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->useGravity = gravity;
    auto* driver = o->AddComponent<PlayerPart>();
    o->SetActive(true);
    return driver;
  }
  /// The launch as the flow manager raises it.
  static void Launch() {
    GameManager::OnGameStart.Raise();
    GameManager::OnGameStartNotClear.Raise();
    GameManager::GameStarted = true;
    GameManager::OnLateGameStart.Raise();
  }

  std::unique_ptr<engine::HeadlessRunner> runner;
  Spline* spline = nullptr;
};
