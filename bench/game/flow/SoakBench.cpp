// The soak: level cycles played headless through the shipped scenes by the tests' pointer
// player (start, build, launch, finish or fall, reload), as a long session plays them, with the
// resident memory sampled after each cycle. Prints the memory after the first 50 cycles and at
// the end, and fails when it grew by 2 MB or more in between. `--cycles=N` (1,000 unless told)
// runs fewer, as the sanitizer pass does. Beside the resident memory it prints the heap in use
// (what the game holds, without the allocator's free pages) so that a growth of the one that is
// not in the other reads as the allocator's, not the game's. `--no-teardown` ends the process
// right after the last cycle, so that a heap profiler lists what the game still holds as leaked:
// two runs of different lengths compared show what grows with the cycles.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/flow/durability/AutoPlayer.h"

namespace {

int g_cycles = 1000;
bool g_failed = false;
bool g_noTeardown = false;
constexpr int kWarmCycles = 50;
constexpr double kGrowthLimitMb = 2.0;

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The heap the program holds (allocated and not freed), in MB.
double HeapInUseMb() { return static_cast<double>(::mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The player of the tests, run outside a test: its pointer and its moves.
class SoakPlayer : public AutoPlayer {
 public:
  void TestBody() override {}
  void Open() { Start([this] { GiveConsent(); }); }
  void Close() { Stop(); }
  bool Enter() {
    if (!LoadIntoGame()) return false;
    CountLosses();
    buyWhenEmpty = true;  // every cycle launches, so it runs the whole level cycle
    return true;
  }
  /// Plays until a launched level has ended in a reload; false when none came in `maxMoves`.
  bool OneCycle(int maxMoves = 4000) {
    bool launched = false;
    engine::Ref<GameManager> launchedIn;
    for (int move = 0; move < maxMoves; ++move) {
      PlayOnce();
      if (!launched && GameManager::GameStarted) {
        launched = true;
        launchedIn = GameManager::Instance;
      }
      if (launched && !launchedIn && Manager()) return true;
    }
    return false;
  }
};

struct QuietLog {
  engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  ~QuietLog() { engine::Log::SetSink(previous); }
};

void BM_LevelCycleSoak(benchmark::State& state) {
  for (auto _ : state) {
    QuietLog quiet;
    SoakPlayer player;
    player.Open();
    if (!player.Enter()) {
      g_failed = true, state.SkipWithError("the game scene did not open");
      return;
    }
    double warm = 0, warmHeap = 0;
    const double start = ResidentMb();
    double peak = start;
    for (int cycle = 1; cycle <= g_cycles; ++cycle) {
      if (!player.OneCycle()) {
        player.Close();
        g_failed = true, state.SkipWithError(("cycle " + std::to_string(cycle) + " did not end in a reload").c_str());
        return;
      }
      const double now = ResidentMb();
      peak = std::max(peak, now);
      if (cycle == std::min(kWarmCycles, g_cycles)) warm = now, warmHeap = HeapInUseMb();
    }
    const double end = ResidentMb();
    const double endHeap = HeapInUseMb();
    if (g_noTeardown) std::_Exit(0);
    player.Close();
    state.counters["cycles"] = g_cycles;
    state.counters["rss_start_MB"] = start;
    state.counters["rss_after_50_MB"] = warm;
    state.counters["rss_end_MB"] = end;
    state.counters["rss_peak_MB"] = peak;
    state.counters["growth_after_50_MB"] = end - warm;
    state.counters["heap_after_50_MB"] = warmHeap;
    state.counters["heap_end_MB"] = endHeap;
    std::printf("soak: %d cycles; resident %.1f MB at the start, %.1f MB after %d cycles, %.1f MB at the end "
                "(peak %.1f MB): %+.2f MB after the first %d\n",
                g_cycles, start, warm, std::min(kWarmCycles, g_cycles), end, peak, end - warm, kWarmCycles);
    std::printf("soak: heap in use %.2f MB after %d cycles, %.2f MB at the end: %+.2f MB\n", warmHeap,
                std::min(kWarmCycles, g_cycles), endHeap, endHeap - warmHeap);
    if (g_cycles > kWarmCycles && end - warm >= kGrowthLimitMb)
      g_failed = true, state.SkipWithError("resident memory grew by 2 MB or more after the first 50 cycles");
  }
}
BENCHMARK(BM_LevelCycleSoak)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--cycles=", 9) == 0) {
      g_cycles = std::atoi(argv[i] + 9);
      if (g_cycles < 1) {
        std::fprintf(stderr, "soak_bench: --cycles takes a count of 1 or more\n");
        return 2;
      }
    } else if (std::strcmp(argv[i], "--no-teardown") == 0) {
      g_noTeardown = true;
    } else {
      rest.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A failed soak fails the command that ran it.
  return g_failed ? 1 : 0;
}
