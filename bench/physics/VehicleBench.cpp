// A vehicle of 30 boxes held together by fixed joints drives over a static triangle-mesh track
// of 20,000 triangles for 3,000 steps: once through our physics layer (per-step callbacks,
// contact reports, joint feedback read every step) and once through Bullet directly with the
// same bodies, joints and per-step work. Prints the time per step of each and their ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "bench/support/BulletDirect.h"

namespace {

// 3,000 steps of 0.02 s are 60 s of driving, about 360 m at cruise speed. The mesh runs to z =
// 490, so raising the step count or cruise speed much also needs a longer track.
constexpr int kSteps = 3000;
constexpr int kCols = 6, kRows = 5;  // 30 boxes
constexpr float kBox = 0.5f;
constexpr float kMass = 2;
constexpr float kThrust = 40;       // N per box while below the cruise speed
constexpr float kCruise = 6;        // m/s
constexpr int kTrackW = 20, kTrackL = 500;  // 10,000 quads: 20,000 triangles
constexpr float kDt = 0.02f;

// Heights stay within ±0.15 m. The boxes start centred at 0.6 with a half size of 0.25, so their
// undersides, at 0.35, clear the highest bump.
float Height(float x, float z) { return 0.15f * std::sin(z * 0.7f) * std::cos(x * 0.9f); }

// Builds a 1 m grid of 21 × 501 vertices, x from -10 to 10 and z from -10 to 490, which leaves 10
// m of track behind the starting vehicle.
engine::CollisionMesh Track() {
  engine::CollisionMesh m;
  for (int z = 0; z <= kTrackL; ++z)
    for (int x = 0; x <= kTrackW; ++x) {
      float fx = x - kTrackW * 0.5f, fz = z - 10.0f;
      m.vertices.emplace_back(fx, Height(fx, fz), fz);
    }
  // Must match the fill order above, x running fastest: v(3, 2) is 2 * 21 + 3 = 45.
  auto v = [](int x, int z) { return static_cast<uint32_t>(z * (kTrackW + 1) + x); };
  for (int z = 0; z < kTrackL; ++z)
    for (int x = 0; x < kTrackW; ++x) {
      // Both triangles share the diagonal from (x, z) to (x + 1, z + 1) and are wound so that
      // their normals point up, towards the boxes.
      m.indices.insert(m.indices.end(), {v(x, z), v(x, z + 1), v(x + 1, z + 1)});
      m.indices.insert(m.indices.end(), {v(x, z), v(x + 1, z + 1), v(x + 1, z)});
    }
  return m;
}

// The spacing equals the box size, so neighbours start face to face. Box 0 starts at z = 0, which
// lets its final z serve as the distance driven.
engine::Vec3 BoxPosition(int c, int r) { return engine::Vec3((c - kCols * 0.5f) * kBox, 0.6f, r * kBox); }

// ---------------------------------------------------------------------------------------------
// Through our layer

/// The per-box work of the game: thrust in the per-step callback, joint force read (the damage
/// rule), and the impulse of every contact report.
class Part : public engine::Component {
 public:
  // Has to be set before the first step, since OnStep uses it without a null check.
  engine::Rigidbody* body = nullptr;
  // Holds just the joints this box created, so a joint's force is read once per step and not again
  // by the box at its other end.
  std::vector<engine::Joint*> joints;
  float load = 0;
  float impulse = 0;
  void OnStep() override {
    // 40 N on 2 kg adds up to 0.4 m/s in a step, so a box just under the limit can end slightly
    // above it.
    if (body->velocity().z < kCruise) body->AddForce(engine::Vec3(0, 0, kThrust));
    for (engine::Joint* j : joints) load += glm::length(j->currentForce());
  }
  void OnContactStay(const engine::Contact& c) override { impulse += glm::length(c.impulse); }
  void OnContactBegin(const engine::Contact& c) override { impulse += glm::length(c.impulse); }
};

// Each iteration overwrites these, so the last one supplies the printed figures. Zero means that
// the benchmark has not run.
double g_layerPerStep = 0, g_bulletPerStep = 0;
double g_layerZ = 0, g_bulletZ = 0;

void BM_Layer(benchmark::State& state) {
  engine::LogCapture quiet;
  auto mesh = std::make_shared<engine::CollisionMesh>(Track());
  for (auto _ : state) {
    state.PauseTiming();
    auto runner = std::make_unique<engine::HeadlessRunner>([] {
      engine::RuntimeOptions o;
      o.modules.push_back(engine::PhysicsModule());
      return o;
    }());
    runner->SetDelta(kDt);
    engine::Object* track = engine::Object::Create("Track");
    track->AddComponent<engine::MeshCollider>()->mesh = mesh;
    std::vector<engine::Object*> boxes;
    std::vector<Part*> parts;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        engine::Object* o = engine::Object::Create("Box");
        o->transform().SetPosition(BoxPosition(c, r));
        o->AddComponent<engine::BoxCollider>()->size = engine::Vec3(kBox);
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->mass = kMass;
        auto* p = o->AddComponent<Part>();
        p->body = rb;
        boxes.push_back(o);
        parts.push_back(p);
      }
    // A second pass, because a joint needs the rigidbody of a box later in the list.
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        engine::Object* o = boxes[static_cast<size_t>(r * kCols + c)];
        auto join = [&](int c2, int r2) {
          auto* j = o->AddComponent<engine::FixedJoint>();
          j->connectedBody = boxes[static_cast<size_t>(r2 * kCols + c2)]->GetComponent<engine::Rigidbody>();
          j->breakForce = 1e9f;
          parts[static_cast<size_t>(r * kCols + c)]->joints.push_back(j);
        };
        // Joining only towards higher column and row links each adjacent pair once: 5 * 5 + 6 * 4
        // = 49 joints.
        if (c + 1 < kCols) join(c + 1, r);
        if (r + 1 < kRows) join(c, r + 1);
      }
    runner->Step(1);  // joints made, shapes built
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    runner->Step(kSteps);
    auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    g_layerPerStep = std::chrono::duration<double, std::micro>(t1 - t0).count() / kSteps;
    g_layerZ = boxes[0]->transform().position().z;
    float impulse = 0;
    for (Part* p : parts) impulse += p->impulse;
    benchmark::DoNotOptimize(impulse);
    // Torn down while timing is paused. The box and part pointers must not be used after this.
    runner.reset();
    state.ResumeTiming();
  }
  state.counters["us_per_step"] = g_layerPerStep;
  state.counters["distance_m"] = g_layerZ;
}

// ---------------------------------------------------------------------------------------------
// Bullet directly

void BM_Bullet(benchmark::State& state) {
  engine::CollisionMesh mesh = Track();
  for (auto _ : state) {
    state.PauseTiming();
    benchsupport::World direct;
    btDiscreteDynamicsWorld& world = direct.world;
    btCollisionDispatcher& dispatcher = direct.dispatcher;

    benchsupport::StaticMesh track;
    track.vertices = mesh.vertices;
    track.indices = mesh.indices;
    track.AddTo(world, 0.6f);

    // Bullet takes half extents, hence 0.25 on each axis. One shape and one inertia serve all 30
    // bodies, as they are identical.
    btBoxShape boxShape(btVector3(kBox, kBox, kBox) * 0.5f);
    btVector3 inertia;
    boxShape.calculateLocalInertia(kMass, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        engine::Vec3 p = BoxPosition(c, r);
        btRigidBody::btRigidBodyConstructionInfo ci(kMass, nullptr, &boxShape, inertia);
        ci.m_startWorldTransform.setIdentity();
        ci.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto b = std::make_unique<btRigidBody>(ci);
        b->setFriction(1.0f);  // × 0.6 of the track: the layer's averaged 0.6
        // Bullet scales angular velocity by (1 - damping)^dt each step. This value, about 0.049,
        // makes that factor exactly 1 / (1 + 0.02 * 0.05) = 1 / 1.001.
        b->setDamping(0, 1.0f - std::pow(1.0f + kDt * 0.05f, -1.0f / kDt));
        world.addRigidBody(b.get());
        bodies.push_back(std::move(b));
      }
    std::vector<std::unique_ptr<benchsupport::FixedJoint>> joints;
    auto join = [&](btRigidBody& a, btRigidBody& b) { joints.push_back(benchsupport::Lock(world, a, b)); };
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        btRigidBody& a = *bodies[static_cast<size_t>(r * kCols + c)];
        if (c + 1 < kCols) join(a, *bodies[static_cast<size_t>(r * kCols + c + 1)]);
        if (r + 1 < kRows) join(a, *bodies[static_cast<size_t>((r + 1) * kCols + c)]);
      }
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    float load = 0, impulse = 0;
    for (int s = 0; s < kSteps; ++s) {
      // Bullet clears applied forces after each step, so thrust is added again every time.
      // Activation keeps a slow body from sleeping, where the force would have no effect.
      for (auto& b : bodies)
        if (b->getLinearVelocity().z() < kCruise) {
          b->applyCentralForce(btVector3(0, 0, kThrust));
          b->activate(true);
        }
      // Zero substeps makes Bullet advance by exactly one step of kDt, with no time accumulated or
      // interpolated.
      world.stepSimulation(kDt, 0, kDt);
      load += benchsupport::JointLoads(joints);
      impulse += benchsupport::ContactImpulses(dispatcher);
    }
    auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    benchmark::DoNotOptimize(load);
    benchmark::DoNotOptimize(impulse);
    g_bulletPerStep = std::chrono::duration<double, std::micro>(t1 - t0).count() / kSteps;
    g_bulletZ = bodies[0]->getWorldTransform().getOrigin().z();
    // The world holds plain pointers, so everything is removed before its owner frees it, joints
    // first because they refer to the bodies.
    for (auto& j : joints) world.removeConstraint(j->c.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&track.object);
    state.ResumeTiming();
  }
  state.counters["us_per_step"] = g_bulletPerStep;
  state.counters["distance_m"] = g_bulletZ;
}

BENCHMARK(BM_Bullet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A benchmark filter can leave one side out, and then there is no ratio to print. Above 1 the
  // layer is slower: 220 us against 200 us gives 1.100.
  if (g_bulletPerStep > 0 && g_layerPerStep > 0)
    std::printf("per step: layer %.1f us, Bullet %.1f us, ratio %.3f (distance %.1f m vs %.1f m)\n", g_layerPerStep,
                g_bulletPerStep, g_layerPerStep / g_bulletPerStep, g_layerZ, g_bulletZ);
  return 0;
}
