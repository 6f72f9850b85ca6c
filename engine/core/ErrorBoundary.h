#pragma once
// No exception escapes a callback: the engine runs every callback through Guard, which logs
// the failure once, naming what failed, and lets the frame go on.
#include <exception>
#include <string_view>
#include <utility>

namespace engine {

/// Logs an exception caught at a callback boundary.
void ReportCallbackFailure(std::string_view where, const char* what);

/// Runs `f`; returns false when it threw (the failure is logged).
template <class F>
bool Guard(std::string_view where, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const std::exception& e) {
    ReportCallbackFailure(where, e.what());
  } catch (...) {
    ReportCallbackFailure(where, "unknown exception");
  }
  return false;
}

}  // namespace engine
