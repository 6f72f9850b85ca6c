#pragma once
// The level runtime with the small scene pieces the level-object tests build on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelRuntime.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/Level.h"
#include "game/levels/track/Spline.h"
#include "game/vehicle/parts/BoxPartType.h"
#include "engine/data/Registry.h"

class LevelObjectsFixture : public ::testing::Test {
 protected:
  explicit LevelObjectsFixture(float delta = 1.0f / 60.0f) : level_(delta), runner(level_.runner) {}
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
    // Sturdy enough that resting on the road or being towed never breaks it.
    static const char* kSturdy = "test/SturdyDriverBox";
    auto* sturdy = engine::Resources::Load<BoxPartType>(kSturdy);
    if (!sturdy) {
      sturdy = static_cast<BoxPartType*>(engine::Resources::Add(kSturdy, std::make_unique<BoxPartType>()));
      engine::Registry::SetValues(*sturdy, R"({"DestroyForce": 100000})");
    }
    driver->Initialize(0, sturdy, nullptr, false);
    return driver;
  }
  /// The launch as the flow manager raises it.
  static void Launch() {
    GameManager::OnGameStart.Raise();
    GameManager::OnGameStartNotClear.Raise();
    GameManager::GameStarted = true;
    GameManager::OnLateGameStart.Raise();
  }

  LevelRuntime level_;
  std::unique_ptr<engine::HeadlessRunner>& runner;
  Spline* spline = nullptr;
};
