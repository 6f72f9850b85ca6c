#pragma once
// Awaitable waits as C++20 coroutines. A routine belongs to an owner (a component or object)
// and is dropped, without resuming, when its owner is destroyed. Waits fall due in the
// "Waits" phase of the frame, before the update phase; `WaitEndOfFrame` resumes at the head of
// the end-of-frame phase instead, after rendering and before deferred destruction.
//
//   Routine Blink(Object* o) { for (;;) { co_await WaitSeconds(0.5f); o->SetActive(!o->activeSelf()); } }
//   StartRoutine(this, Blink(&object()));
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<LifeToken> owner;
    uint64_t id = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

 private:
  friend class Routines;
  explicit Routine(Handle h) : h_(h) {}
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  Handle h_;
};

/// Names a started routine; it reads as not running once the routine ends or is stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  bool running() const;
  void Stop();
  uint64_t id() const { return id_; }

 private:
  uint64_t id_ = 0;
};

/// Runs `routine` at once up to its first wait. A routine with no owner lives until it ends.
RoutineHandle StartRoutine(const Trackable* owner, Routine routine);
/// Stops every routine of `owner` without resuming it.
void StopRoutines(const Trackable* owner);

namespace detail {
enum class WaitKind { Frames, Seconds, UnscaledSeconds, Until, EndOfFrame };
void Suspend(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> until);
}  // namespace detail

struct WaitFrames {
  int frames;
  bool await_ready() const noexcept { return frames <= 0; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::Frames, frames, {}); }
  void await_resume() const noexcept {}
};

/// Scaled seconds.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::Seconds, seconds, {}); }
  void await_resume() const noexcept {}
};

struct WaitSecondsUnscaled {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::UnscaledSeconds, seconds, {}); }
  void await_resume() const noexcept {}
};

/// Resumes in the first Waits phase in which `condition` holds. Await a named one
/// (`WaitUntil done{...}; co_await done;`): GCC 12 destroys a temporary awaiter whose condition
/// holds a capturing lambda twice.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::Until, 0, condition); }
  void await_resume() const noexcept {}
};

/// Resumes at the head of the end-of-frame phase of the frame it was awaited in (before the
/// frame's deferred destruction); awaited during that phase, at the end of the next frame.
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::EndOfFrame, 0, {}); }
  void await_resume() const noexcept {}
};

class Routines {
 public:
  static RoutineHandle Start(const Trackable* owner, Routine routine);
  /// The Waits step: resumes what falls due, drops the routines of destroyed owners.
  static void ResumeDue();
  /// The end-of-frame step: resumes the routines waiting for the end of this frame.
  static void ResumeEndOfFrame();
  static size_t Count();
  static void StopAll();
};

}  // namespace engine
