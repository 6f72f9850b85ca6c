/*
 * Schedules coroutines between their waits. Start takes the handle out of a Routine and runs it to
 * its first wait, where the awaiter calls Suspend to park it; ResumeDue or ResumeEndOfFrame picks
 * it up again later. `running` lists the started frames until they are destroyed, while the two
 * wait lists hold plain copies of the same handles.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Only the field that matches `kind` is filled in; `time` is a point on the scaled or the unscaled
// clock, depending on the kind.
struct Waiting {
  Routine::Handle h;
  detail::WaitKind kind;
  int64_t frame = 0;
  double time = 0;
  std::function<bool()> until;
};

struct State {
  std::vector<Waiting> waiting;
  std::vector<Routine::Handle> endOfFrame;
  std::vector<Routine::Handle> running;  // started and not finished
  uint64_t nextId = 1;
};

State& S() {
  static State s;
  return s;
}

// The token outlives its owner, so it can be asked after the owner is destroyed. A routine without
// an owner is never dropped here.
bool OwnerGone(Routine::Handle h) {
  const auto& owner = h.promise().owner;
  return owner && !owner->alive;
}

void Forget(Routine::Handle h) {
  auto& r = S().running;
  r.erase(std::remove(r.begin(), r.end(), h), r.end());
  h.destroy();
}

// The promise suspends at its end instead of freeing itself, which is why done() can still be read
// here and the frame has to be destroyed by hand.
void ResumeOne(Routine::Handle h) {
  h.resume();  // exceptions are caught by the promise
  if (h.done()) Forget(h);
}

bool Due(const Waiting& w) {
  switch (w.kind) {
    case detail::WaitKind::Frames: return Time::frameCount() >= w.frame;
    case detail::WaitKind::Seconds: return Time::timeAsDouble() >= w.time;
    case detail::WaitKind::UnscaledSeconds: return Time::unscaledTimeAsDouble() >= w.time;
    case detail::WaitKind::Until: {
      bool ok = false;
      // When Guard reports a failure the wait counts as due, so the routine moves on and does not
      // test a failing condition every frame.
      if (!Guard("routine wait condition", [&] { ok = w.until(); })) return true;
      return ok;
    }
    case detail::WaitKind::EndOfFrame: return false;  // resumed by its own step
  }
  return true;
}

}  // namespace

// Rethrowing recovers the type of the current exception. After the report the coroutine goes to
// its final suspend, so ResumeOne sees it done and frees it.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    ReportCallbackFailure("routine", e.what());
  } catch (...) {
    ReportCallbackFailure("routine", "unknown exception");
  }
}

// Turns a relative wait into a fixed deadline: two frames awaited in frame 10 fall due in frame
// 12, and 0.5 seconds awaited at time 2.0 in the first Waits phase at 2.5 or later.
void detail::Suspend(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> until) {
  if (kind == WaitKind::EndOfFrame) {
    S().endOfFrame.push_back(h);
    return;
  }
  Waiting w{h, kind, 0, 0, {}};
  switch (kind) {
    case WaitKind::Frames: w.frame = Time::frameCount() + static_cast<int64_t>(amount); break;
    case WaitKind::Seconds: w.time = Time::timeAsDouble() + amount; break;
    case WaitKind::UnscaledSeconds: w.time = Time::unscaledTimeAsDouble() + amount; break;
    case WaitKind::Until: w.until = std::move(until); break;
    case WaitKind::EndOfFrame: break;
  }
  S().waiting.push_back(std::move(w));
}

RoutineHandle Routines::Start(const Trackable* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (owner) h.promise().owner = owner->lifeToken();
  // Ids start at 1, so a default RoutineHandle, with id 0, matches no started routine. The id is
  // kept in a local because the routine may finish and be freed inside ResumeOne.
  uint64_t id = S().nextId++;
  h.promise().id = id;
  S().running.push_back(h);
  ResumeOne(h);
  return RoutineHandle(id);
}

void Routines::ResumeDue() {
  auto& w = S().waiting;
  // Routines that wait again while resuming are appended and looked at in the next frame.
  const size_t n = w.size();
  // Due handles are collected first and resumed after the list is compacted, because a resumed
  // routine that waits again appends to this same vector.
  std::vector<Routine::Handle> due;
  size_t keep = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    if (i < n && (OwnerGone(w[i].h) || Due(w[i]))) {
      due.push_back(w[i].h);
    } else {
      if (keep != i) w[keep] = std::move(w[i]);
      ++keep;
    }
  }
  w.resize(keep);
  for (Routine::Handle h : due) {
    // Checked again because a routine resumed earlier in this loop may have destroyed the owner.
    if (OwnerGone(h)) Forget(h);
    else ResumeOne(h);
  }
}

void Routines::ResumeEndOfFrame() {
  // Routines that wait for the end of a frame again while resuming wait for the next one.
  std::vector<Routine::Handle> due;
  due.swap(S().endOfFrame);
  for (Routine::Handle h : due) {
    if (OwnerGone(h)) Forget(h);
    else ResumeOne(h);
  }
}

size_t Routines::Count() { return S().running.size(); }

void Routines::StopAll() {
  // The lists are emptied before any frame is destroyed, so destructors of a routine's locals that
  // call back in here find nothing running.
  auto running = S().running;
  S().waiting.clear();
  S().endOfFrame.clear();
  S().running.clear();
  for (auto h : running) h.destroy();
}

static void StopWhere(const std::function<bool(Routine::Handle)>& pred) {
  auto& w = S().waiting;
  // Matches are gathered first because Forget erases from the list being searched.
  std::vector<Routine::Handle> stop;
  for (auto h : S().running)
    if (pred(h)) stop.push_back(h);
  for (auto h : stop) {
    w.erase(std::remove_if(w.begin(), w.end(), [h](const Waiting& x) { return x.h == h; }), w.end());
    std::erase(S().endOfFrame, h);
    Forget(h);
  }
}

bool RoutineHandle::running() const {
  for (auto h : S().running)
    if (h.promise().id == id_) return true;
  return false;
}

void RoutineHandle::Stop() {
  uint64_t id = id_;
  StopWhere([id](Routine::Handle h) { return h.promise().id == id; });
}

RoutineHandle StartRoutine(const Trackable* owner, Routine routine) { return Routines::Start(owner, std::move(routine)); }

void StopRoutines(const Trackable* owner) {
  if (!owner) return;
  const LifeToken* token = owner->lifeToken().get();
  StopWhere([token](Routine::Handle h) { return h.promise().owner.get() == token; });
}

}  // namespace engine
