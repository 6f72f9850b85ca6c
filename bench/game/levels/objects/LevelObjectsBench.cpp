// A level's own per-frame work: 50 obstacles and decor movers and 100 coins from the shipped
// templates along a straight 600-unit road, stepped as frames of the game (physics steps with
// the swinging hammers and moving spikes, the timers, movers, spinning coins, the progress
// measurement), against the same road without them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "game/levels/track/Spline.h"
#include "tests/game/levels/objects/LevelRuntime.h"

using engine::Object;
using engine::Vec3;

namespace {

constexpr float kLength = 600;

struct Level {
  Level(int obstacles, int coins) {
    Object* track = Object::Create("Track");
    track->SetActive(false);
    auto* s = track->AddComponent<Spline>();
    s->AddNode(std::make_shared<SplineNode>(Vec3(0), Vec3(0, 0, kLength / 3)));
    s->AddNode(std::make_shared<SplineNode>(Vec3(0, 0, kLength), Vec3(0, 0, kLength * 4 / 3)));
    track->AddComponent<SplineProgress>();
    Object* road = Object::Create("Road", track);
    road->transform().SetPosition(Vec3(0, -0.25f, kLength / 2));
    road->AddComponent<engine::BoxCollider>()->size = Vec3(6, 0.5f, kLength);
    track->SetActive(true);

    const char* kinds[] = {"obstacles/Hammer", "obstacles/SpikeTrap", "obstacles/BreakableWall", "decor/DecorStand",
                           "decor/Cloud",      "decor/Windmill",      "decor/JigglyBush"};
    for (int i = 0; i < obstacles; ++i) {
      auto* t = engine::Resources::Load<engine::Template>(std::string("prefabs/level/") + kinds[i % 7]);
      // Walls and decor stand beside the road so the run never breaks them.
      float side = (i % 7 >= 2) ? 9.0f : 0.0f;
      Object::Instantiate(*t->root(), Vec3(side, 0, 10.0f + 11.0f * static_cast<float>(i)), engine::math::Identity());
    }
    auto* coin = engine::Resources::Load<engine::Template>("prefabs/level/Coin");
    for (int i = 0; i < coins; ++i)
      Object::Instantiate(*coin->root(), Vec3(-2.5f, 1.2f, 5.0f + 5.5f * static_cast<float>(i)), engine::math::Identity());

    Object* driver = Object::Create("Driver");
    driver->transform().SetPosition(Vec3(0, 1, 2));
    driver->AddComponent<PlayerPart>();
    GameManager::GameStarted = true;
    runtime.runner->Step(30);  // past the first frames' set-up
  }
  LevelRuntime runtime;
};

void RunFrames(benchmark::State& state, int obstacles, int coins) {
  Level level(obstacles, coins);
  for (auto _ : state) level.runtime.runner->Step(1);
  state.counters["obstacles"] = obstacles;
  state.counters["coins"] = coins;
}

// One frame of 1/60 s: the fixed steps that fall in it (0.83 on average), then the frame.
void BM_LevelFrame50Obstacles100Coins(benchmark::State& state) { RunFrames(state, 50, 100); }
BENCHMARK(BM_LevelFrame50Obstacles100Coins)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameEmptyRoad(benchmark::State& state) { RunFrames(state, 0, 0); }
BENCHMARK(BM_LevelFrameEmptyRoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
