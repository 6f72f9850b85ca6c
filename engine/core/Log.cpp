/*
 * Formats text from patterns with numbered placeholders and delivers log lines to stderr or to one
 * replaceable sink. FormatImpl parses the pattern and hands each placeholder's spec to the
 * matching argument callback, while the FormatArg overloads turn values into text. All log calls
 * meet in Write, which counts and delivers a line under one mutex. LogCapture installs itself as
 * the sink and puts the previous one back when destroyed, so nested captures must end in reverse
 * order.
 */
#include "engine/core/Log.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <mutex>

namespace engine {

namespace {

// An empty sink means that lines go to stderr.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

// Indexed by the numeric value of the level, which must therefore stay within 0 to 2.
std::array<uint64_t, 3>& Counters() {
  static std::array<uint64_t, 3> c{};
  return c;
}

// Lines may come from worker threads (a service's continuation); one line is written whole,
// and a sink that logs while writing does not deadlock.
std::recursive_mutex& LogMutex() {
  static std::recursive_mutex m;
  return m;
}

const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

// Reads the number after the spec letter: "F3" gives 3, while "F" and "Fx" give the fallback.
int SpecDigits(std::string_view spec, int fallback) {
  if (spec.size() < 2) return fallback;
  int n = 0;
  auto r = std::from_chars(spec.data() + 1, spec.data() + spec.size(), n);
  return r.ec == std::errc() ? n : fallback;
}

std::string Grouped(const std::string& digits) {
  // Thousands separators for the "N" spec, on the integral part only.
  size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
  size_t dot = digits.find('.');
  size_t end = dot == std::string::npos ? digits.size() : dot;
  std::string out = digits.substr(0, start);
  for (size_t i = start; i < end; ++i) {
    // A comma goes in where the digits left are a multiple of three: "1234567.80" becomes
    // "1,234,567.80". The test against start prevents a leading comma, so "-123" stays as it is.
    if (i > start && (end - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  out += digits.substr(end);
  return out;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

std::string FormatArg(const std::string& v, std::string_view) { return v; }
std::string FormatArg(std::string_view v, std::string_view) { return std::string(v); }
std::string FormatArg(const char* v, std::string_view) { return v ? v : ""; }
std::string FormatArg(bool v, std::string_view) { return v ? "True" : "False"; }

std::string FormatArg(int64_t v, std::string_view spec) {
  if (!spec.empty()) {
    // Clearing this bit turns a lowercase ASCII letter into uppercase, so "d4" and "D4" act alike.
    char k = static_cast<char>(spec[0] & ~0x20);
    if (k == 'D') {
      int digits = SpecDigits(spec, 0);
      std::string s = std::to_string(v < 0 ? -v : v);
      // Padding counts digits only, and the sign is added afterwards: -42 with "D5" gives
      // "-00042".
      std::string pad(digits > static_cast<int>(s.size()) ? static_cast<size_t>(digits) - s.size() : 0, '0');
      return (v < 0 ? std::string("-") : std::string()) + pad + s;
    }
    if (k == 'F' || k == 'N' || k == 'P') return FormatArg(static_cast<double>(v), spec);
  }
  return std::to_string(v);
}

std::string FormatArg(uint64_t v, std::string_view spec) {
  if (!spec.empty()) return FormatArg(static_cast<int64_t>(v), spec);
  return std::to_string(v);
}

std::string FormatArg(double v, std::string_view spec) {
  if (!spec.empty()) {
    char k = static_cast<char>(spec[0] & ~0x20);
    if (k == 'F') return Fixed(v, SpecDigits(spec, 2));
    if (k == 'N') return Grouped(Fixed(v, SpecDigits(spec, 2)));
    // Scales a fraction to a percentage: 0.256 gives "25.60 %".
    if (k == 'P') return Fixed(v * 100.0, SpecDigits(spec, 2)) + " %";
    // The cast drops the fraction, so 3.9 with "D" prints as 3. An unknown letter falls through to
    // the plain form below.
    if (k == 'D') return FormatArg(static_cast<int64_t>(v), spec);
  }
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // to_chars writes the shortest text that reads back to the same value, whatever the locale. It
  // adds no terminator, so the end comes from r.ptr.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Plain floats are not widened to double, because 0.1f would then print as 0.10000000149011612.
std::string FormatArg(float v, std::string_view spec) {
  if (!spec.empty()) return FormatArg(static_cast<double>(v), spec);
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

namespace detail {

std::string FormatImpl(std::string_view p,
                       const std::vector<std::function<std::string(std::string_view)>>& args) {
  std::string out;
  out.reserve(p.size() + 16);
  for (size_t i = 0; i < p.size(); ++i) {
    char c = p[i];
    // Doubled braces are tested before placeholders, so "{{0}}" gives the literal text "{0}".
    if (c == '{' && i + 1 < p.size() && p[i + 1] == '{') { out += '{'; ++i; continue; }
    if (c == '}' && i + 1 < p.size() && p[i + 1] == '}') { out += '}'; ++i; continue; }
    if (c == '{') {
      size_t close = p.find('}', i);
      // An unclosed brace is not an error: the rest of the pattern is copied as it stands.
      if (close == std::string_view::npos) { out.append(p.substr(i)); break; }
      std::string_view inner = p.substr(i + 1, close - i - 1);
      size_t colon = inner.find(':');
      std::string_view idx = inner.substr(0, colon);
      std::string_view spec = colon == std::string_view::npos ? std::string_view{} : inner.substr(colon + 1);
      size_t comma = idx.find(',');  // alignment is not supported; ignore it
      if (comma != std::string_view::npos) idx = idx.substr(0, comma);
      int n = -1;
      auto r = std::from_chars(idx.data(), idx.data() + idx.size(), n);
      // A malformed or out-of-range index leaves the placeholder visible in the output: "{5}" with
      // two arguments stays "{5}".
      if (r.ec == std::errc() && n >= 0 && static_cast<size_t>(n) < args.size()) {
        out += args[static_cast<size_t>(n)](spec);
      } else {
        out.append(p.substr(i, close - i + 1));
      }
      // The loop's own increment then steps past the closing brace.
      i = close;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace detail

std::string FormatList(std::string_view pattern, const std::vector<std::string>& args) {
  std::vector<std::function<std::string(std::string_view)>> fs;
  // The callbacks refer to the strings in args, which is sound because they are used up before
  // this function returns. Specs are ignored, since the values are already text.
  for (const auto& a : args) fs.push_back([&a](std::string_view) { return a; });
  return detail::FormatImpl(pattern, fs);
}

void Log::Info(const std::string& line) { Write(LogLevel::Info, line); }
void Log::Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { Write(LogLevel::Error, line); }

// The line is counted before delivery, whether or not a sink is set. The sink runs with the lock
// held, so a slow one delays other threads that log.
void Log::Write(LogLevel level, const std::string& line) {
  std::lock_guard lock(LogMutex());
  ++Counters()[static_cast<size_t>(level)];
  if (auto& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
}

// Returns the replaced sink so that the caller can restore it later.
Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

uint64_t Log::Count(LogLevel level) {
  std::lock_guard lock(LogMutex());
  return Counters()[static_cast<size_t>(level)];
}

LogCapture::LogCapture() {
  // The sink keeps this object's address, so the object must stay in place while installed. Lines
  // are appended under the log mutex, but Count and Joined read them without it.
  previous_ = Log::SetSink([this](LogLevel l, const std::string& s) { lines_.emplace_back(l, s); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

// Counts matching lines, not occurrences: a line holding the text twice adds one, and an empty
// needle matches every line.
int LogCapture::Count(std::string_view needle) const {
  int n = 0;
  for (const auto& [level, line] : lines_)
    if (line.find(needle) != std::string::npos) ++n;
  return n;
}

std::string LogCapture::Joined() const {
  std::string s;
  for (const auto& [level, line] : lines_) { s += line; s += '\n'; }
  return s;
}

}  // namespace engine
