// A writer process is killed with SIGKILL at random moments, many times over; after every kill
// the file must open cleanly, pass SQLite's integrity check and hold every frame the writer
// reported as committed.
#include <signal.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/SqlReader.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace engine;

namespace {

// Starts the writer on `path` and kills it `delay` after it has started, or, with
// `afterFirstFrame`, `delay` after it reported its first frame (so a loaded machine still kills
// it mid-write). Returns the frames it reported.
std::vector<int> RunAndKill(const std::string& path, bool afterFirstFrame, std::chrono::microseconds delay, int& status) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(PREFS_WRITER_PATH, PREFS_WRITER_PATH, path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  if (afterFirstFrame) {
    pollfd p{fds[0], POLLIN, 0};
    while (out.find('\n') == std::string::npos && poll(&p, 1, 5000) > 0 && (n = read(fds[0], buf, sizeof buf)) > 0)
      out.append(buf, static_cast<size_t>(n));
  }
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);

  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  // A line cut short by the kill was never fully reported.
  std::vector<int> frames;
  size_t start = 0, end;
  while ((end = out.find('\n', start)) != std::string::npos) {
    frames.push_back(std::stoi(out.substr(start, end - start)));
    start = end + 1;
  }
  return frames;
}

TEST(PreferencesDurability, EveryReportedFrameSurvivesSigkillAndTheFileStaysSound) {
  TempFolder folder;
  const std::string path = folder.file("preferences.db");
  std::mt19937 rng(20261226);
  std::uniform_int_distribution<int> delayUs(0, 25000);
  std::set<int> reported;
  int killedMidRun = 0;

  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int status = 0;
    // One run in four may die while the store opens (or recovers from the last kill).
    const bool afterFirstFrame = run % 4 != 3;
    std::vector<int> frames = RunAndKill(path, afterFirstFrame, std::chrono::microseconds(delayUs(rng)), status);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself, status " << status;
    if (!frames.empty()) ++killedMidRun;
    // Each run continues from the last committed frame, so numbers only grow.
    if (!frames.empty() && !reported.empty()) {
      EXPECT_GT(frames.front(), *reported.rbegin());
    }
    reported.insert(frames.begin(), frames.end());

    {
      SqlReader reader(path);
      ASSERT_EQ(reader.One("PRAGMA integrity_check"), "ok");
      auto rows = reader.Rows();
      size_t missing = 0;
      for (int f : reported) {
        auto it = rows.find("f" + std::to_string(f));
        if (it == rows.end() || it->second.second != std::to_string(f)) ++missing;
      }
      EXPECT_EQ(missing, 0u) << "of " << reported.size() << " reported frames";
      if (!reported.empty()) {
        EXPECT_GE(std::stoi(rows["frame"].second), *reported.rbegin());
      }
    }
    LogCapture log;
    EXPECT_NE(SqlitePreferenceStore::Open(path), nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.Joined();
  }
  RecordProperty("reported_frames", static_cast<int>(reported.size()));
  RecordProperty("runs_killed_mid_write", killedMidRun);
  // The kills must have landed while frames were being written, not only during start-up.
  EXPECT_GE(killedMidRun, 30);
}

}  // namespace
