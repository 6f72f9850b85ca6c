/*
 * Has four threads log at once and checks that no line is lost, mixed with another or out of its
 * thread's order.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(Log, LinesFromWorkerThreadsAreWrittenWholeAndCounted) {
  // The counter may already hold earlier warnings, so the test compares the difference and not the
  // total.
  const uint64_t before = Log::Count(LogLevel::Warning);
  std::vector<std::pair<LogLevel, std::string>> lines;
  {
    LogCapture capture;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
      workers.emplace_back([t] {
        for (int i = 0; i < 500; ++i) Log::Warning("worker " + std::to_string(t) + " line " + std::to_string(i));
      });
    for (auto& w : workers) w.join();
    lines = capture.lines();
  }
  ASSERT_EQ(lines.size(), 2000u);
  EXPECT_EQ(Log::Count(LogLevel::Warning) - before, 2000u);
  std::vector<int> perWorker(4, 0);
  for (const auto& [level, line] : lines) {
    ASSERT_EQ(line.rfind("worker ", 0), 0u) << line;
    // "worker " is 7 characters long, so index 7 holds the thread number, a single digit from 0 to
    // 3.
    const int t = line[7] - '0';
    ASSERT_TRUE(t >= 0 && t < 4) << line;
    // Each worker's lines arrive whole and in its own order.
    EXPECT_EQ(line, "worker " + std::to_string(t) + " line " + std::to_string(perWorker[t]));
    ++perWorker[t];
  }
}

}  // namespace
