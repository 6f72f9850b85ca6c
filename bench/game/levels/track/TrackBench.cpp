// The per-frame queries on a level-sized track: the sample at a distance and the projection of
// the driver onto the track (run every frame of a run).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "game/levels/track/Spline.h"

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

}  // namespace

BENCHMARK_MAIN();
