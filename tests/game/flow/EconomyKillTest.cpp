// The game is killed with SIGKILL at random moments and started again on the same preferences
// file, twenty times: ten times during level-end sequences (each round pays a level's stars and
// moves on), ten times while the energy ticks on its own. After every restart the balance plus
// the pending credit is what the killed game had committed, or that plus the one promise it
// made in its last frame, never more, and the restart pays that promise once; the energy is
// within one unit of what the wall clock says (one unit per recovery period since it was
// emptied). The clock runs `kSpeed` times faster than real time, for the killed game and the
// restarts alike.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "GameSceneFixture.h"
#include "engine/prefs/PreferencesModule.h"
#include "game/flow/economy/EnergySettingsWrapper.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/foundation/TimerExtension.h"
#include "tests/engine/prefs/TempFolder.h"

using engine::Preferences;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr double kSpeed = 60;         // clock seconds per real second
constexpr int kRecovery = 60;         // clock seconds per unit: one unit per real second
constexpr int kMaxEnergy = 200;       // never reached here
constexpr int kLevelPayout = 25;      // the first level with three new stars
constexpr int kStartBalance = 36;     // a first start's balance
constexpr const char* kLevelEntered = "E";

class EconomyKill : public GameSceneFixture {
 public:
  EconomyKill() : wallStart(SteadyClock::now()) {}
  void SetUp() override {}  // every run starts a process of its own

  // --- The clock every process shares ---
  double ClockSeconds() const {
    return kSpeed * std::chrono::duration<double>(SteadyClock::now() - wallStart).count();
  }
  /// Sets the game's clock to the shared clock. The game's clock then stands still while the
  /// scene loads, so `syncedSeconds` is the game's now until its frames move it on.
  void SyncClock() {
    syncedSeconds = ClockSeconds();
    runner->clock().SetUtcNow(engine::ManualClock().UtcNow().AddSeconds(syncedSeconds));
  }
  int64_t StoredSecondsNow() { return TimerExtension::TotalSeconds(runner->clock().Now()); }

  /// The game started on the preferences file (consent given in an earlier run), with the
  /// test's energy record and the clock.
  void StartOnFile() {
    // The game's own store: the file, committed at the end of every frame.
    engine::PreferencesOptions prefs;
    prefs.path = db;
    extraModules = {engine::PreferencesModule(prefs)};
    Start([] {
      auto record = std::make_unique<EnergySettingsWrapper>();
      record->settings = {kMaxEnergy, 5, kRecovery, 1, 2};
      engine::Resources::Add(EnergySettingsWrapper::kPath, std::move(record));
    });
    SyncClock();
    GiveConsent();
  }

  void Report(int fd, const std::string& line) {
    const std::string text = line + "\n";
    if (::write(fd, text.data(), text.size()) < 0) _exit(4);
  }
  static int StoredTotal() {
    return Preferences::GetInt(MoneyUI::kMoneyKey, kStartBalance) + Preferences::GetInt(MoneyUI::kAddedMoneyKey, 0);
  }

  /// The killed game of the level-end runs: round after round, the first level is finished with
  /// three stars (each round pays as a first completion) and left with "no thanks". After every
  /// frame it reports what the store has committed, balance plus pending credit.
  [[noreturn]] void PlayLevelEnds(int fd) {
    StartOnFile();
    if (!LoadIntoGame()) _exit(2);
    const auto step = [&] {
      Step();
      Report(fd, "T " + std::to_string(StoredTotal()));
    };
    step();
    const std::string noThanks = "LevelEndScreen/Canvas/Window/Panel/MoneyStuff/NoThanks";
    for (;;) {
      Preferences::DeleteKey("LastStars0");
      if (!Shown("Game")) {
        Manager()->LevelStart(0);
        step();
      }
      EnergyController::AddEnergy(1);
      // The vehicle of an earlier round is restored with the build screen.
      if (!Grid::PartAt({1, 1})) PlacePlayerPart();
      Manager()->UI_Start();
      Manager()->LevelEnd(3);
      Report(fd, kLevelEntered);
      step();
      for (int i = 0; i < 600 && !Shown(noThanks); ++i) step();
      Step();
      pointer->Tap(AtUi(noThanks));
      step();
      engine::Ref<GameManager> before = GameManager::Instance;
      for (int i = 0; i < 300 && !(!before && Manager()); ++i) step();
      step();
    }
  }

  /// The killed game of the energy runs: it sits in the game scene while the energy ticks. The
  /// frames keep up with the clock: a stretch the machine took long over is played as several
  /// frames (each under the longest frame the game allows), so game time is clock time.
  [[noreturn]] void TickEnergy(int fd) {
    StartOnFile();
    if (!LoadIntoGame()) _exit(2);
    Report(fd, kLevelEntered);
    // From the game's own now: the load's stretch is played as frames too.
    double last = syncedSeconds;
    const engine::DateTime origin = engine::ManualClock().UtcNow();
    for (;;) {
      const double now = ClockSeconds();
      const double span = std::max(now - last, 1e-3);
      const int frames = static_cast<int>(std::ceil(span / 0.25));
      runner->SetDelta(static_cast<float>(span / frames));
      for (int i = 1; i <= frames; ++i) {
        runner->clock().SetUtcNow(origin.AddSeconds(last + span * i / frames));
        Step();
      }
      last += span;
    }
  }

  /// Forks the game running `play`, kills it `delay` after it entered its level (or ticked its
  /// first frame) and returns what it reported.
  template <typename Play>
  std::vector<std::string> RunAndKill(Play play, std::chrono::milliseconds delay) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      // A game that outlives its kill by far is a fault of its own: it stops with a status.
      alarm(60);
      (this->*play)(fds[1]);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    pollfd p{fds[0], POLLIN, 0};
    while (out.find(std::string(kLevelEntered) + "\n") == std::string::npos && poll(&p, 1, 20000) > 0 &&
           (n = read(fds[0], buf, sizeof buf)) > 0)
      out.append(buf, static_cast<size_t>(n));
    // Keep draining while waiting, so a full pipe never holds the game up.
    const auto until = SteadyClock::now() + delay;
    while (SteadyClock::now() < until) {
      const int wait = static_cast<int>(std::max<int64_t>(
          1, std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now()).count()));
      if (poll(&p, 1, wait) > 0 && (n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game stopped by itself, status " << status;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    // A line cut short by the kill was never reported.
    std::vector<std::string> lines;
    size_t start = 0, end;
    while ((end = out.find('\n', start)) != std::string::npos) {
      lines.push_back(out.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  TempFolder folder;
  const std::string db = folder.file("preferences.db");
  const SteadyClock::time_point wallStart;
  double syncedSeconds = 0;
};

TEST_F(EconomyKill, KilledDuringLevelEndsOrEnergyTicksTheGameNeverPaysTwiceAndKeepsTheClocksEnergy) {
  std::mt19937 rng(20261230);
  int committed = kStartBalance;
  int killedWithPromise = 0;

  // --- Level ends ---
  std::uniform_int_distribution<int> levelDelay(0, 2500);
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE("level-end run " + std::to_string(run));
    const std::vector<std::string> lines =
        RunAndKill(&EconomyKill::PlayLevelEnds, std::chrono::milliseconds(levelDelay(rng)));
    for (const std::string& line : lines)
      if (line.rfind("T ", 0) == 0) committed = std::stoi(line.substr(2));

    StartOnFile();
    const int stored = StoredTotal();
    EXPECT_GE(stored, committed) << "a committed credit or promise was lost";
    EXPECT_LE(stored, committed + kLevelPayout) << "more than the one promise of the last frame";
    EXPECT_EQ((stored - kStartBalance) % kLevelPayout, 0) << "only whole payouts are earned";
    if (Preferences::GetInt(MoneyUI::kAddedMoneyKey, 0) > 0) ++killedWithPromise;
    ASSERT_TRUE(LoadIntoGame());
    Step();
    EXPECT_EQ(MoneyUI::Money(), stored) << "the restart pays the pending credit, once";
    EXPECT_EQ(Preferences::GetInt(MoneyUI::kAddedMoneyKey, -1), 0);
    committed = stored;
    Stop();
  }
  EXPECT_GT(committed, kStartBalance) << "some rounds were paid";
  RecordProperty("kills_with_a_pending_credit", killedWithPromise);

  // --- Energy ticks, from an empty tank ---
  StartOnFile();
  const double emptied = syncedSeconds;  // the stored time below is the game's now
  Preferences::SetInt(EnergyController::kLastEnergyKey, 0);
  Preferences::SetString(EnergyController::kLastTimeKey, std::to_string(StoredSecondsNow()));
  Preferences::SetInt(EnergyController::kLastTimerKey, kRecovery);
  Stop();
  std::uniform_int_distribution<int> tickDelay(100, 1500);
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE("energy run " + std::to_string(run));
    RunAndKill(&EconomyKill::TickEnergy, std::chrono::milliseconds(tickDelay(rng)));
    StartOnFile();
    ASSERT_TRUE(LoadIntoGame());
    Step();
    // Measured at the game's now (its clock stood still while the scene loaded).
    const int byClock = std::min(kMaxEnergy, static_cast<int>(std::floor((syncedSeconds - emptied) / kRecovery)));
    EXPECT_LE(std::abs(EnergyController::Energy() - byClock), 1)
        << "energy " << EnergyController::Energy() << ", the clock says " << byClock;
    Stop();
  }
}

}  // namespace
