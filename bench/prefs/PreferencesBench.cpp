// Preference writes into the cache and the end-of-frame commit to a file in a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"

using namespace engine;

namespace {

struct TempStore {
  std::filesystem::path dir;
  explicit TempStore(bool sync) {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    SqlitePreferenceStore::Options o;
    o.syncEveryCommit = sync;
    Preferences::Open(SqlitePreferenceStore::Open((dir / "preferences.db").string(), o));
  }
  ~TempStore() {
    Preferences::Close();
    std::filesystem::remove_all(dir);
  }
};

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("Grid(" + std::to_string(i % 100) + ", " + std::to_string(i / 100) + ")");
  return keys;
}

// 10,000 writes, then the frame's commit of all of them in one transaction.
void BM_Write10000AndCommit(benchmark::State& state) {
  TempStore store(state.range(0) != 0);
  const auto keys = Keys(10000);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (const auto& k : keys) Preferences::SetInt(k, round);
    Preferences::Flush();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Write10000AndCommit)->Arg(0)->Arg(1)->ArgName("sync")->Unit(benchmark::kMillisecond);

// The writes alone: what a frame's game code pays before the commit.
void BM_Write10000(benchmark::State& state) {
  TempStore store(false);
  const auto keys = Keys(10000);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (const auto& k : keys) Preferences::SetInt(k, round);
    state.PauseTiming();
    Preferences::Flush();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Write10000)->Unit(benchmark::kMillisecond);

// The commit alone of 10,000 changed keys.
void BM_Commit10000(benchmark::State& state) {
  TempStore store(false);
  const auto keys = Keys(10000);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (const auto& k : keys) Preferences::SetInt(k, round);
    state.ResumeTiming();
    Preferences::Flush();
  }
}
BENCHMARK(BM_Commit10000)->Unit(benchmark::kMillisecond);

// A usual frame that changes a few keys (a grid cell, a counter, a stored list).
void BM_CommitTypicalFrame(benchmark::State& state) {
  TempStore store(state.range(0) != 0);
  const auto keys = Keys(10000);
  for (const auto& k : keys) Preferences::SetInt(k, 0);
  Preferences::Flush();
  const std::string list(400, 'x');
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < 8; ++i) Preferences::SetInt(keys[static_cast<size_t>((round * 8 + i) % 10000)], round);
    Preferences::SetString("GridC", list + std::to_string(round));
    Preferences::Flush();
  }
}
BENCHMARK(BM_CommitTypicalFrame)->Arg(0)->Arg(1)->ArgName("sync")->Unit(benchmark::kMicrosecond);

// A frame that changes nothing: the step's cost in every frame.
void BM_FlushNothingChanged(benchmark::State& state) {
  TempStore store(false);
  for (auto _ : state) Preferences::Flush();
}
BENCHMARK(BM_FlushNothingChanged);

// Reads from the cache.
void BM_GetInt(benchmark::State& state) {
  TempStore store(false);
  const auto keys = Keys(10000);
  for (const auto& k : keys) Preferences::SetInt(k, 1);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Preferences::GetInt(keys[i++ % keys.size()], 0));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
