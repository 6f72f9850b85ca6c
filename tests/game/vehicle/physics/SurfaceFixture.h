#pragma once
// A headless runtime with physics stepping once per frame, the scene's physics controller, and
// builders for the pieces the surface tests put together: marked meshes (the second texture
// channel's v per vertex), static chunks with a soft-surface maker, and wheels on plain bodies
// below a brake-strength provider.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCollision.h"
#include "engine/render/MeshFilter.h"
#include "game/vehicle/parts/IBreakForceProvider.h"
#include "game/vehicle/physics/GenerateCustomCollider.h"
#include "game/vehicle/physics/PhysicsController.h"
#include "game/vehicle/physics/RewardDirt.h"
#include "game/vehicle/physics/VehiclePhysicsKinds.h"
#include "game/vehicle/physics/WheelController.h"

/// Brake strength for a wheel below it, as a wheel part hands it over.
class TestBrakeProvider : public engine::Component, public IBreakForceProvider {
 public:
  float strength = 0;
  float BreakWheelForce() const override { return strength; }
};

/// A square of two triangles at height `y`, `half` from the centre each way, wound to face up,
/// whose vertices all carry `v` in the second channel.
inline void AddSquare(engine::Mesh& m, float y, float half, float v, float cx = 0) {
  const auto base = static_cast<uint32_t>(m.positions.size());
  for (engine::Vec3 p : {engine::Vec3(cx - half, y, -half), engine::Vec3(cx - half, y, half),
                         engine::Vec3(cx + half, y, half), engine::Vec3(cx + half, y, -half)}) {
    m.positions.push_back(p);
    m.normals.emplace_back(0, 1, 0);
    m.uvs[0].emplace_back(0, 0);
    m.uvs[1].emplace_back(0, v);
  }
  std::vector<uint32_t> tris = m.subMeshes.empty() ? std::vector<uint32_t>{} : m.subMeshes[0];
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) tris.push_back(base + i);
  m.SetTriangles(tris);
  m.RecalculateBounds();
}

class SurfaceFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  SurfaceFixture() {
    Reset();
    RegisterVehiclePhysicsKinds();
    engine::RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(engine::PhysicsModule());
    runner = std::make_unique<engine::HeadlessRunner>(options);
    runner->SetDelta(kStep);  // one physics step per frame
  }
  ~SurfaceFixture() override {
    runner.reset();
    engine::Resources::UnloadAll();
    Reset();
  }
  static void Reset() {
    PhysicsController::ResetStatics();
    RewardDirt::Used = false;
  }
  void Step(int frames = 1) { runner->Step(frames); }

  PhysicsController* Controller() {
    return engine::Object::Create("Physics")->AddComponent<PhysicsController>();
  }

  /// A static chunk holding `mesh`, its mesh collider and a soft-surface maker with these values,
  /// initialised as the track builder does after stamping.
  GenerateCustomCollider* Chunk(engine::MeshPtr mesh, float maxImpulse, float wheelCoupling, float breakForce = 3,
                                float friction = 0.4f) {
    engine::Object* o = engine::Object::Create("Chunk");
    o->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    o->AddComponent<engine::MeshCollider>()->mesh = engine::ToCollisionMesh(*mesh);
    auto* g = o->AddComponent<GenerateCustomCollider>();
    g->maxImpulse = maxImpulse;
    g->wheelCoupling = wheelCoupling;
    g->breakForce = breakForce;
    g->friction = friction;
    g->Initialize();
    return g;
  }

  /// A wheel of `radius` on a dynamic body of `mass` at `position`, below a provider of brake
  /// strength `brake` (none when negative), with a visible first child.
  WheelController* Wheel(engine::Vec3 position, float brake = 10, float radius = 0.5f, float mass = 2) {
    engine::Object* holder = engine::Object::Create("WheelPart");
    // Set up while switched off, so the wheel is created with its fields in place, as a copy of
    // a template is.
    holder->SetActive(false);
    if (brake >= 0) holder->AddComponent<TestBrakeProvider>()->strength = brake;
    engine::Object* o = engine::Object::Create("Wheel", holder);
    o->transform().SetPosition(position);
    engine::Object::Create("Visual", o);
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->mass = mass;
    o->AddComponent<engine::SphereCollider>()->radius = radius;
    auto* w = o->AddComponent<WheelController>();
    w->radius = radius;
    holder->SetActive(true);
    return w;
  }

  std::unique_ptr<engine::HeadlessRunner> runner;
};
