#pragma once
// A run on real physics with the real part templates: a headless runtime (physics, scene loader
// for the layer names, one physics step per frame), an in-memory preferences store, the vehicle
// root with the construction grid under it, the damage table, the central sounds, and a flat
// track tagged "Road" below the grid. Parts are placed as the grid places them; `Launch` raises
// the launch events in the order the flow manager raises them. `RunWorld` is the world alone, so
// a test can build the same run twice; `RunFixture` is one world per test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioKinds.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SharedAssets.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/flow/MoneyReward.h"
#include "game/flow/SoundManager.h"
#include "game/vehicle/construction/ConstructionKinds.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/parts/BoxPartType.h"
#include "game/vehicle/parts/Car.h"
#include "game/vehicle/parts/ICompositePart.h"
#include "game/vehicle/parts/MainPart.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PartSettingsManager.h"
#include "game/vehicle/parts/PartType.h"
#include "game/vehicle/parts/PlayerPart.h"

class RunWorld {
 public:
  static constexpr float kCell = 1.1f;

  /// `extra` modules go after the others (the renderer, say).
  explicit RunWorld(std::vector<engine::EngineModule> extra = {}) {
    ResetAll();
    engine::RegisterPhysicsKinds();
    engine::RegisterAudioKinds();
    RegisterConstructionKinds();
    engine::RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(engine::SceneLoader::Module());
    options.modules.push_back(engine::PhysicsModule());
    options.modules.push_back(engine::Input::Module());
    engine::AudioOptions silent;
    silent.device = engine::AudioOptions::Device::None;
    options.modules.push_back(engine::AudioModule(silent));
    for (auto& m : extra) options.modules.push_back(std::move(m));
    runner = std::make_unique<engine::HeadlessRunner>(options);
    runner->SetDelta(0.02f);
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>());
    // The kinds first: a kind loads its templates, and a template names its kind.
    for (const char* kind : {"Frame", "Wheel", "Propeller", "Rocket", "Umbrella"})
      EXPECT_NE(engine::Resources::Load<PartType>(std::string("parts/types/") + kind), nullptr) << kind;
    SetUpScene();
  }
  /// Loads the scene at `path` in place of the current one (the sample track, say) and sets the
  /// damage table, the vehicle root and its grid up in it again.
  void LoadScene(const std::string& path) {
    EXPECT_NE(engine::SceneLoader::LoadScenePathNow(path), nullptr) << path;
    SetUpScene();
  }
  virtual ~RunWorld() {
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
    MoneyReward::UseChit = false;
    engine::Input::Reset();
    PlayerPart::Instance.Reset();
    SoundManager::Instance.Reset();
    PartSettingsManager::PartSettings.clear();
  }

  void Step(int steps = 1) { runner->Step(steps); }

  /// The damage table: one level with `threshold` and `multiple`.
  void DamageTable(float threshold, float multiple) {
    engine::Object* o = engine::Object::Create("PartSettings");
    o->SetActive(false);
    o->AddComponent<PartSettingsManager>()->partSettings = {{threshold, multiple}};
    o->SetActive(true);
  }
  /// The central sounds with one joint-break source.
  SoundManager* Sounds() {
    engine::Object* o = engine::Object::Create("Sounds");
    o->SetActive(false);
    auto* source = engine::Object::Create("Joint break", o)->AddComponent<engine::AudioSource>();
    source->clip = engine::SharedAssets<const engine::AudioClip>::Load("sounds/joint_break");
    auto* sounds = o->AddComponent<SoundManager>();
    sounds->jointBreakSounds.emplace_back(source);
    sounds->MaxImpulse = 1;
    o->SetActive(true);
    return sounds;
  }
  /// A flat static track whose top lies at height `top`, tagged "Road".
  static engine::Object* Track(float top, engine::Vec3 size = {60, 1, 12}, engine::Vec3 at = {0, 0, 0}) {
    engine::Object* o = engine::Object::Create("Track");
    o->SetTag("Road");
    o->transform().SetPosition(at + engine::Vec3(0, top - size.y * 0.5f, 0));
    o->AddComponent<engine::BoxCollider>()->size = size;
    return o;
  }

  static const engine::Object& Template(const std::string& path) {
    auto* t = engine::Resources::Load<engine::Template>(path);
    EXPECT_NE(t, nullptr) << path;
    return *t->root();
  }
  static const BoxPartType* Box(const std::string& path) { return engine::Resources::Load<BoxPartType>(path); }
  /// A box type made here ("test/<name>") from JSON fields.
  static const BoxPartType* MakeBoxType(const std::string& name, const std::string& fields) {
    auto* t = static_cast<BoxPartType*>(engine::Resources::Add("test/" + name, std::make_unique<BoxPartType>()));
    EXPECT_TRUE(engine::Registry::SetValues(*t, fields)) << fields;
    return t;
  }

  /// A part from `templatePath` placed on the grid at `cell`, as the grid places it; its
  /// neighbours see it, as they do after a drop (a wheel placed first finds the box it hangs on).
  template <class T = Part>
  T* Place(const std::string& templatePath, engine::Vec2i cell) {
    Part* p = Grid::PlacePartToCell(cell, Template(templatePath), false);
    EXPECT_NE(p, nullptr) << templatePath;
    Grid::UpdateNeighborStates(cell);
    return dynamic_cast<T*>(p);
  }
  /// A preset box (or explosive box, or driver) placed and set up by its blueprint entry.
  template <class T = MainPart>
  T* PlacePreset(const std::string& templatePath, engine::Vec2i cell, const BoxPartType* type, bool star = false) {
    T* p = Place<T>(templatePath, cell);
    if (p) p->Initialize(_nextId++, type, nullptr, star);
    return p;
  }
  MainPart* PlaceBox(engine::Vec2i cell, const BoxPartType* type, bool star = false) {
    return PlacePreset<MainPart>("prefabs/parts/PresetBox", cell, type, star);
  }
  PlayerPart* PlaceDriver(engine::Vec2i cell) {
    return PlacePreset<PlayerPart>("prefabs/parts/PresetDriver", cell, Box("parts/boxes/WoodBox"));
  }

  /// The launch events, in the flow manager's order.
  static void Launch() {
    GameManager::OnGameStart.Raise();
    GameManager::OnGameStartNotClear.Raise();
    GameManager::GameStarted = true;
    GameManager::OnLateGameStart.Raise();
  }

  /// Live joints of `part` (those not broken).
  static int LiveJoints(const Part* part) {
    int n = 0;
    for (const auto& j : part->Joints()) n += j && !j->isBroken();
    return n;
  }
  static engine::Vec3 Cell(engine::Vec2i c) { return {c.x * kCell, c.y * kCell, 0}; }

  std::unique_ptr<engine::HeadlessRunner> runner;
  Car* car = nullptr;
  Grid* grid = nullptr;

 private:
  void SetUpScene() {
    engine::Object::Instantiate(Template("prefabs/PartSettingsManager"));
    car = engine::Object::Create("Car")->AddComponent<Car>();
    car->controlSmooth = 4;
    engine::Object* gridObject = engine::Object::Create("Grid", &car->object());
    grid = gridObject->AddComponent<Grid>();
    grid->cellSize = kCell;
    grid->mainPart = engine::Resources::Load<engine::Template>("prefabs/parts/PresetBox")->root();
  }

  int _nextId = 0;
};

class RunFixture : public ::testing::Test, public RunWorld {};
