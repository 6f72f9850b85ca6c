#pragma once
// What every fuzz target shares: a quiet log that still holds each line to being one line, and
// a scratch folder of its own for the files an input becomes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

/// Log lines are dropped (FUZZ_VERBOSE=1 prints them), but a line that spans lines is a
/// finding: the game's rule is one line per fault.
inline void QuietLog() {
  static const bool verbose = std::getenv("FUZZ_VERBOSE") != nullptr;
  engine::Log::SetSink([](engine::LogLevel, const std::string& line) {
    if (verbose) std::fprintf(stderr, "%s\n", line.c_str());
    if (line.find('\n') != std::string::npos) {
      std::fprintf(stderr, "log line spans lines: %s\n", line.c_str());
      std::abort();
    }
  });
}

/// A folder under the system's temporary folder for this process, made once and removed at exit.
inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("game-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Scratch(), ec);
    });
    return d;
  }();
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace fuzz
