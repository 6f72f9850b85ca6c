// The game killed at random moments while it plays: every run is its own process on one
// preferences file, playing the shipped scenes by pointer (level after level, the fall, the
// level-end screen, the map) until SIGKILL. Before the store applies a frame's changes the run
// tells the test what they are, and after it tells whether they were applied; so the test knows
// what the store must hold at any moment, whatever keys the game has come to store. After each
// kill the file must pass its integrity check and hold exactly the last completed frame's
// values, and the next run must start from them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AutoPlayer.h"
#include "engine/core/FrameLoop.h"
#include "engine/prefs/PreferencesModule.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

using Json = nlohmann::json;
using Stored = std::map<std::string, engine::PreferenceValue>;

Json ToJson(const engine::PreferenceValue& v) {
  switch (engine::TypeOf(v)) {
    case engine::PreferenceType::Int: return Json{{"i", std::get<int>(v)}};
    case engine::PreferenceType::Float: return Json{{"f", std::get<float>(v)}};
    case engine::PreferenceType::String: return Json{{"s", std::get<std::string>(v)}};
  }
  return {};
}
engine::PreferenceValue FromJson(const Json& j) {
  if (j.contains("i")) return j["i"].get<int>();
  if (j.contains("f")) return j["f"].get<float>();
  return j["s"].get<std::string>();
}
std::string Describe(const Stored& s) {
  std::string out;
  for (const auto& [k, v] : s) out += "  " + k + " = " + ToJson(v).dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  return out;
}

// --- The run's side: a store that reports to the test around every commit ---

void Send(int fd, const Json& message) {
  std::string text = message.dump(-1, ' ', false, Json::error_handler_t::replace);
  const uint32_t size = static_cast<uint32_t>(text.size());
  std::string frame(reinterpret_cast<const char*>(&size), sizeof size);
  frame += text;
  for (size_t done = 0; done < frame.size();) {
    ssize_t n = ::write(fd, frame.data() + done, frame.size() - done);
    if (n <= 0) _exit(4);  // the test is gone
    done += static_cast<size_t>(n);
  }
}

class ReportingStore : public engine::PreferenceStore {
 public:
  ReportingStore(std::unique_ptr<engine::SqlitePreferenceStore> inner, int fd) : inner_(std::move(inner)), fd_(fd) {}
  std::unordered_map<std::string, engine::PreferenceValue> LoadAll() override {
    auto all = inner_->LoadAll();
    Json loaded = Json::object();
    for (const auto& [k, v] : all) loaded[k] = ToJson(v);
    Send(fd_, Json{{"loaded", loaded}});
    return all;
  }
  bool Commit(const engine::PreferenceBatch& batch) override {
    Json changes = Json::array();
    for (const auto& c : batch.changes) changes.push_back(Json{{"key", c.key}, {"value", c.value ? ToJson(*c.value) : Json()}});
    Send(fd_, Json{{"commit", changes}, {"deleteAll", batch.deleteAll}});
    const bool ok = inner_->Commit(batch);
    Send(fd_, Json{{"applied", ok}});
    return ok;
  }

 private:
  std::unique_ptr<engine::SqlitePreferenceStore> inner_;
  int fd_;
};

class Playthrough : public AutoPlayer {
 protected:
  // Each run is a process of its own, started by the test.
  void SetUp() override {}
  void TearDown() override {}

  /// The run: the game on the preferences file, played until it is killed. Never returns.
  [[noreturn]] void PlayUntilKilled(const std::string& file, int fd) {
    // Twenty runs of play would flood the test's output.
    if (!std::getenv("GAME_KILL_VERBOSE")) engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    Start([&] {
      auto sqlite = engine::SqlitePreferenceStore::Open(file);
      if (!sqlite) _exit(5);
      engine::Preferences::Open(std::make_unique<ReportingStore>(std::move(sqlite), fd));
      GiveConsent();
    });
    // As the game commits: at the end of every frame.
    engine::FrameLoopDescription loop = engine::FrameLoop::GetCurrent();
    loop.Insert(engine::FrameLoop::kEndOfFrame, {engine::kPreferencesStep, [] { engine::Preferences::Flush(); }});
    engine::FrameLoop::Set(loop);
    if (!LoadIntoGame()) _exit(6);
    CountLosses();
    for (int round = 0; round < 100000; ++round) PlayOnce();
    _exit(7);  // never killed: the test stopped waiting
  }

};

// --- The test's side ---

/// What one run told the test: what it loaded, the values after each applied commit, and the
/// values after the commit it was applying when it died (if it was).
struct RunReport {
  std::optional<Stored> loaded;
  Stored applied;
  std::optional<Stored> applying;
  int commits = 0;
};

class Reader {
 public:
  explicit Reader(int fd) : fd_(fd) {}
  /// The next whole message; none when none came within `timeoutMs` or the stream ended (an
  /// unfinished message is dropped).
  std::optional<Json> Next(int timeoutMs) {
    for (;;) {
      if (buffer_.size() >= 4) {
        uint32_t size;
        std::memcpy(&size, buffer_.data(), 4);
        if (buffer_.size() >= 4 + size) {
          Json j = Json::parse(buffer_.substr(4, size));
          buffer_.erase(0, 4 + size);
          return j;
        }
      }
      if (ended_) return std::nullopt;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
      char chunk[65536];
      ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n <= 0) {
        ended_ = true;
        return std::nullopt;
      }
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  bool ended() const { return ended_; }

 private:
  int fd_;
  bool ended_ = false;
  std::string buffer_;
};

Stored Apply(Stored state, const Json& commit) {
  if (commit["deleteAll"].get<bool>()) state.clear();
  for (const Json& c : commit["commit"]) {
    if (c["value"].is_null()) state.erase(c["key"].get<std::string>());
    else state[c["key"].get<std::string>()] = FromJson(c["value"]);
  }
  return state;
}

std::string IntegrityCheck(const std::string& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open";
  }
  std::string result;
  sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "null";
        return 0;
      },
      &result, nullptr);
  sqlite3_close(db);
  return result;
}

Stored ReadBack(const std::string& file) {
  auto store = engine::SqlitePreferenceStore::Open(file);
  Stored out;
  if (!store) return out;
  for (auto& [k, v] : store->LoadAll()) out[k] = v;
  return out;
}

TEST_F(Playthrough, KillAtRandomMoments) {
  const auto dir = std::filesystem::temp_directory_path() / ("kill-at-random-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "prefs.db").string();
  // Seeded: a failing moment comes back with the same seed (GAME_KILL_SEED).
  const char* seedText = std::getenv("GAME_KILL_SEED");
  const unsigned seed = seedText ? static_cast<unsigned>(std::stoul(seedText)) : 20261230u;
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));

  Stored expected;  // what the file holds before each run
  int totalCommits = 0;
  for (int kill = 0; kill < 20; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    // Half the kills land on a commit (right after the run announced it, mostly inside the
    // store's write); the others at any moment of play.
    const bool onCommit = kill % 2 == 0;
    const int atCommit = std::uniform_int_distribution<int>(2, 40)(random);
    const auto afterStart = std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 3000)(random));
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(random));

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      PlayUntilKilled(file, fds[1]);
    }
    ::close(fds[1]);
    Reader reader(fds[0]);
    RunReport run;
    const auto started = std::chrono::steady_clock::now();
    bool killed = false;
    auto Kill = [&] {
      if (killed) return;
      std::this_thread::sleep_for(delay);
      ::kill(child, SIGKILL);
      killed = true;
    };
    // Reading stops at the kill: what the run managed to send after it still counts.
    for (;;) {
      const auto message = reader.Next(10);
      if (!message) {
        if (reader.ended()) break;
      } else if (message->contains("loaded")) {
        Stored loaded;
        for (auto& [k, v] : (*message)["loaded"].items()) loaded[k] = FromJson(v);
        run.loaded = loaded;
        run.applied = loaded;
      } else if (message->contains("commit")) {
        run.applying = Apply(run.applied, *message);
        ++run.commits;
        if (onCommit && run.commits >= atCommit) Kill();
      } else if (message->contains("applied")) {
        if ((*message)["applied"].get<bool>() && run.applying) run.applied = *run.applying;
        run.applying.reset();
      }
      if (!onCommit && std::chrono::steady_clock::now() - started >= afterStart) Kill();
      // A run that stops committing (stuck at one screen) is killed at the latest here.
      if (std::chrono::steady_clock::now() - started > std::chrono::seconds(8)) Kill();
    }
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the run ended by itself (status " << status << ") instead of being killed";
    totalCommits += run.commits;

    // The run started from what the last one left.
    ASSERT_TRUE(run.loaded.has_value()) << "killed before it opened the store";
    EXPECT_EQ(Describe(*run.loaded), Describe(expected)) << "the restart did not read what the file held";

    // The file is whole and holds the last completed frame (or, killed after the write but
    // before it said so, the frame it was writing).
    ASSERT_EQ(IntegrityCheck(file), "ok");
    const Stored now = ReadBack(file);
    if (run.applying && Describe(now) == Describe(*run.applying)) {
      expected = *run.applying;
    } else {
      ASSERT_EQ(Describe(now), Describe(run.applied)) << "the store holds neither the last completed frame nor the next";
      expected = run.applied;
    }
    std::string levels;
    for (const char* key : {"MaxLevel", "CurrentLevel"})
      if (auto it = now.find(key); it != now.end() && engine::TypeOf(it->second) == engine::PreferenceType::Int)
        levels += " " + std::string(key) + "=" + std::to_string(std::get<int>(it->second));
    std::printf("kill %2d %s after %3d commits:%s, %zu keys\n", kill, onCommit ? "on a commit" : "mid-play  ",
                run.commits, levels.c_str(), now.size());
  }
  // The runs played: they stored progress and construction, level after level.
  EXPECT_GT(totalCommits, 20);
  EXPECT_TRUE(expected.count("MaxLevel")) << Describe(expected);
  ASSERT_TRUE(expected.count("MaxLevel"));
  EXPECT_GE(std::get<int>(expected["MaxLevel"]), 2) << "several levels were played\n" << Describe(expected);
  std::printf("%d commits over 20 kills; stored at the end:\n%s", totalCommits, Describe(expected).c_str());
  std::filesystem::remove_all(dir);
}

}  // namespace
