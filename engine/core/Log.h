#pragma once
// The one log call of the game and the engine, and the composite formatter ("{0}: {1}").
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One formatted argument of `Format`.
std::string FormatArg(const std::string& v, std::string_view spec);
std::string FormatArg(std::string_view v, std::string_view spec);
std::string FormatArg(const char* v, std::string_view spec);
std::string FormatArg(bool v, std::string_view spec);
std::string FormatArg(int64_t v, std::string_view spec);
std::string FormatArg(uint64_t v, std::string_view spec);
std::string FormatArg(double v, std::string_view spec);
std::string FormatArg(float v, std::string_view spec);
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
std::string FormatArg(T v, std::string_view spec) {
  if constexpr (std::is_signed_v<T>) return FormatArg(static_cast<int64_t>(v), spec);
  else return FormatArg(static_cast<uint64_t>(v), spec);
}

/// Composite formatting: "{0}", "{1:F2}", "{0:D3}", "{{" and "}}" for braces. Floats print in
/// their shortest round-trip form unless a spec says otherwise (F/N n decimals, D n digits,
/// P percent). A placeholder without an argument stays as written.
std::string FormatList(std::string_view pattern, const std::vector<std::string>& args);

namespace detail {
std::string FormatImpl(std::string_view pattern,
                       const std::vector<std::function<std::string(std::string_view)>>& args);
}

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
  std::vector<std::function<std::string(std::string_view)>> fs;
  fs.reserve(sizeof...(A));
  (fs.push_back([&args](std::string_view spec) { return FormatArg(args, spec); }), ...);
  return detail::FormatImpl(pattern, fs);
}

/// Safe to call from any thread: lines are written one at a time, whole.
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(const std::string& line);
  static void Warning(const std::string& line);
  static void Error(const std::string& line);
  static void Write(LogLevel level, const std::string& line);

  /// Replaces where lines go (stderr by default); returns the previous sink.
  static Sink SetSink(Sink sink);
  /// Lines are still counted with no sink, so tests can assert on them.
  static uint64_t Count(LogLevel level);
};

/// Collects log lines while alive (for tests and tools), restoring the previous sink after.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::pair<LogLevel, std::string>>& lines() const { return lines_; }
  /// Number of lines that contain `needle`.
  int Count(std::string_view needle) const;
  bool Contains(std::string_view needle) const { return Count(needle) > 0; }
  std::string Joined() const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::pair<LogLevel, std::string>> lines_;
  Log::Sink previous_;
};

}  // namespace engine
