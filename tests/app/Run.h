#pragma once
// Runs one of our programs as a user would and keeps what it said and its exit code.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"

namespace apptest {

struct Ran {
  int code = -1;
  std::string out, err;
  /// The lines written to stderr.
  std::vector<std::string> errLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

/// `program` with `args`, stdout and stderr kept apart; `env` ("NAME=value ...") goes first.
inline Ran Run(const std::string& program, const std::vector<std::string>& args, const std::string& env = "") {
  static int serial = 0;
  const std::string base = "/tmp/apptest-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  std::string cmd = env.empty() ? std::string() : env + " ";
  cmd += Quote(program);
  for (const auto& a : args) cmd += " " + Quote(a);
  cmd += " >" + base + ".out 2>" + base + ".err </dev/null";
  int status = std::system(cmd.c_str());
  Ran r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = engine::ReadWholeFile(base + ".out").value_or("");
  r.err = engine::ReadWholeFile(base + ".err").value_or("");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return r;
}

}  // namespace apptest
