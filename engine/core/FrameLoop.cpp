/*
 * Holds the frame loop description and runs its steps phase by phase. Editing works on copies:
 * GetCurrent returns one, the caller inserts steps, and Set hands it back. A Set made while a
 * phase runs is parked and swapped in between steps, which keeps the executing step alive. The
 * state is one shared object without a lock, so calls must not overlap across threads.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/ErrorBoundary.h"

namespace engine {

namespace {
struct Loops {
  FrameLoopDescription current;
  FrameLoopDescription defaults;
  // A step may hand back a new description (the scheduler does when play stops); it takes
  // effect when that step returns, so no step is freed while it runs.
  int running = 0;
  // A separate flag is needed because an empty description is a valid one to install.
  bool hasPending = false;
  FrameLoopDescription pending;
};
Loops& L() {
  static Loops l;
  return l;
}
}  // namespace

// The pointer leads into the phases vector, so adding or removing phases can invalidate it.
FramePhase* FrameLoopDescription::Find(std::string_view phase) {
  for (auto& p : phases)
    if (p.name == phase) return &p;
  return nullptr;
}

const FramePhase* FrameLoopDescription::Find(std::string_view phase) const {
  for (const auto& p : phases)
    if (p.name == phase) return &p;
  return nullptr;
}

bool FrameLoopDescription::Insert(std::string_view phase, FrameStep step, int index) {
  FramePhase* p = Find(phase);
  if (!p) return false;
  size_t at = index < 0 ? p->steps.size() : std::min(static_cast<size_t>(index), p->steps.size());
  p->steps.insert(p->steps.begin() + static_cast<std::ptrdiff_t>(at), std::move(step));
  return true;
}

static int IndexOf(const FramePhase& p, std::string_view type) {
  for (size_t i = 0; i < p.steps.size(); ++i)
    if (p.steps[i].type == type) return static_cast<int>(i);
  return -1;
}

bool FrameLoopDescription::InsertBefore(std::string_view phase, std::string_view type, FrameStep step) {
  FramePhase* p = Find(phase);
  // A missing phase and a missing type both give -1. Insert must not see that value, since it
  // would append.
  int i = p ? IndexOf(*p, type) : -1;
  return i >= 0 && Insert(phase, std::move(step), i);
}

bool FrameLoopDescription::InsertAfter(std::string_view phase, std::string_view type, FrameStep step) {
  FramePhase* p = Find(phase);
  int i = p ? IndexOf(*p, type) : -1;
  return i >= 0 && Insert(phase, std::move(step), i + 1);
}

bool FrameLoopDescription::Has(std::string_view phase, std::string_view type) const {
  const FramePhase* p = Find(phase);
  return p && IndexOf(*p, type) >= 0;
}

FrameLoopDescription FrameLoop::GetCurrent() { return L().current; }
void FrameLoop::Set(FrameLoopDescription description) {
  if (L().running > 0) {
    L().pending = std::move(description);
    L().hasPending = true;
    return;
  }
  L().current = std::move(description);
}
FrameLoopDescription FrameLoop::GetDefault() { return L().defaults; }

void FrameLoop::SetDefault(FrameLoopDescription description) {
  // Copies first and moves second, so both descriptions end up complete. There is no deferral as
  // in Set, so this belongs outside a running phase.
  L().defaults = description;
  L().current = std::move(description);
}

void FrameLoop::RunPhase(std::string_view phase) {
  Loops& l = L();
  const FramePhase* p = l.current.Find(phase);
  if (!p) return;
  ++l.running;
  for (size_t i = 0; i < p->steps.size(); ++i) {
    const FrameStep& s = p->steps[i];
    // Guard absorbs a throw, so later steps still run.
    if (s.run) Guard(s.type, s.run);
    // Only the outermost RunPhase may swap: during a nested call, an outer loop is still walking
    // the steps of the current description.
    if (l.hasPending && l.running == 1) {
      // This replaces the steps that p points into, so the loop must not touch p again.
      l.current = std::move(l.pending);
      l.hasPending = false;
      break;  // the rest of this phase belongs to the old description
    }
  }
  --l.running;
  if (l.hasPending && l.running == 0) {
    l.current = std::move(l.pending);
    l.hasPending = false;
  }
}

}  // namespace engine
