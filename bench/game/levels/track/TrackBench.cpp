// The per-frame queries on a level-sized track: the sample at a distance and the projection of
// the driver onto the track (run every frame of a run).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "game/levels/track/BendoraTiling.h"
#include "game/effects/EffectsKinds.h"
#include "game/levels/track/LevelBake.h"
#include "game/levels/track/MeshChunkBender.h"
#include "game/flow/GameManager.h"
#include "game/levels/track/Spline.h"
#include "game/levels/track/SplineProgress.h"
#include "game/vehicle/parts/PartKinds.h"
#include "game/vehicle/parts/PlayerPart.h"
#include "game/levels/track/TrackKinds.h"
#include "game/GameKinds.h"

using engine::Vec3;

namespace {

// 100 curves of 10 to 30 units, winding and climbing.
void BuildTrack(Spline& s, int curves) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> len(10, 30), turn(-0.6f, 0.6f);
  Vec3 p(0);
  float heading = 0;
  for (int i = 0; i <= curves; ++i) {
    Vec3 dir(std::sin(heading), 0.1f * turn(rng), std::cos(heading));
    s.AddNode(std::make_shared<SplineNode>(p, p + dir * 4.0f));
    p += dir * len(rng);
    heading += turn(rng);
  }
}

void BM_GetSampleAtDistance(benchmark::State& state) {
  Spline s;
  BuildTrack(s, 100);
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> d(0, s.Length);
  for (auto _ : state) benchmark::DoNotOptimize(s.GetSampleAtDistance(d(rng)));
}
BENCHMARK(BM_GetSampleAtDistance);

void BM_GetProjectionSample(benchmark::State& state) {
  Spline s;
  BuildTrack(s, 100);
  std::mt19937 rng(2);
  std::uniform_real_distribution<float> d(0, s.Length), off(-3, 3);
  std::vector<Vec3> points;
  for (int i = 0; i < 1024; ++i)
    points.push_back(s.GetSampleAtDistance(d(rng)).location + Vec3(off(rng), off(rng), off(rng)));
  size_t i = 0;
  for (auto _ : state) {
    Vec3 point = points[i++ & 1023];
    float distance;
    benchmark::DoNotOptimize(s.GetProjectionSample(point, distance));
    benchmark::DoNotOptimize(distance);
  }
}
BENCHMARK(BM_GetProjectionSample);

// One late frame of the run's progress on a 100-curve track: the driver projected onto the
// track, the fall test and the progress report to a listener (the HUD bar's place).
void BM_SplineProgressLateFrame(benchmark::State& state) {
  engine::RuntimeOptions o;
  engine::Runtime::Start(o);
  RegisterTrackKinds();
  RegisterPartKinds();
  engine::Object* track = engine::Object::Create("Track");
  track->SetActive(false);
  auto* s = track->AddComponent<Spline>();
  BuildTrack(*s, 100);
  auto* progress = track->AddComponent<SplineProgress>();
  track->SetActive(true);
  engine::Object* driver = engine::Object::Create("Driver");
  driver->AddComponent<PlayerPart>();
  float heard = 0;
  SplineProgress::OnProgressChanged.Add([&heard](float p) { heard = p; });
  GameManager::GameStarted = true;
  std::mt19937 rng(4);
  std::uniform_real_distribution<float> d(0, s->Length), off(-3, 3);
  std::vector<Vec3> points;
  for (int i = 0; i < 1024; ++i)
    points.push_back(s->GetSampleAtDistance(d(rng)).location + Vec3(off(rng), std::abs(off(rng)), off(rng)));
  size_t i = 0;
  for (auto _ : state) {
    // The driver moved since the last frame (a transform write: a few nanoseconds of the figure).
    driver->transform().SetPosition(points[i++ & 1023]);
    progress->OnLateFrame();
    benchmark::DoNotOptimize(heard);
  }
  state.counters["curves"] = static_cast<double>(s->GetCurves().size());
  GameManager::GameStarted = false;
  SplineProgress::ResetStatics();
  PlayerPart::Instance.Reset();
  engine::Runtime::Stop();
}
BENCHMARK(BM_SplineProgressLateFrame)->Unit(benchmark::kMicrosecond);

// The sample track opened as the level tool opens it (edit mode, no physics stepping).
struct SampleScene {
  SampleScene() {
    engine::RuntimeOptions o;
    o.assetsPath = GAME_ASSETS_DIR;
    o.modules.push_back(engine::SceneLoader::Module());
    o.modules.push_back(engine::RenderModule(engine::RenderOptions{}));
    engine::Runtime::Start(o);
    engine::Application::SetPlaying(false);
    RegisterGameKinds();  // the level holds sky, fog, screen-effect and soft-surface components
    scene = engine::SceneLoader::LoadScenePathNow("scenes/SampleTrack");
  }
  ~SampleScene() { engine::Runtime::Stop(); }
  engine::Scene* scene = nullptr;
};

// Level start of a track whose surfaces must act in play: one full rebuild of every chunk.
void BM_SampleTrackChunkRebuild(benchmark::State& state) {
  SampleScene s;
  auto* tiling = engine::Object::FindComponent<BendoraTiling>();
  tiling->CreateMeshes();
  auto* chunks = engine::Object::FindComponent<MeshChunkBender>();
  for (auto _ : state) chunks->Compute();
  state.counters["chunks"] = static_cast<double>(chunks->object().childCount());
}
BENCHMARK(BM_SampleTrackChunkRebuild)->Unit(benchmark::kMillisecond);

// Every builder of the sample track, as the level tool runs them (meshes not written).
void BM_SampleTrackBake(benchmark::State& state) {
  SampleScene s;
  for (auto _ : state)
    for (size_t i = 0; i < s.scene->rootCount(); ++i) LevelBake::RunBuilders(*s.scene->root(i));
}
BENCHMARK(BM_SampleTrackBake)->Unit(benchmark::kMillisecond);

// The first frame of the sample track in play: the chunk rebuild, the placers and the bridge
// rebuilding, and the physics taking up 70 new triangle-mesh colliders and the bridge bodies.
void BM_SampleTrackFirstFrameInPlay(benchmark::State& state) {
  engine::RuntimeOptions o;
  o.assetsPath = GAME_ASSETS_DIR;
  o.modules.push_back(engine::SceneLoader::Module());
  o.modules.push_back(engine::RenderModule(engine::RenderOptions{}));
  o.modules.push_back(engine::PhysicsModule());
  engine::Runtime::Start(o);
  RegisterGameKinds();  // the level holds sky, fog, screen-effect and soft-surface components
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneLoader::LoadScenePathNow("scenes/SampleTrack");
    state.ResumeTiming();
    engine::Runtime::Frame(1.0f / 60.0f);
  }
  engine::Runtime::Stop();
}
BENCHMARK(BM_SampleTrackFirstFrameInPlay)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
