#include "game/foundation/TimerExtension.h"

#include "engine/core/Application.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

using namespace engine;

void TimerExtension::Initialize() {
  FrameLoopDescription loop = FrameLoop::GetCurrent();
  FramePhase* update = loop.Find(FrameLoop::kUpdate);
  if (!update) return;
  std::vector<FrameStep> steps;
  steps.reserve(update->steps.size() + 1);
  steps.push_back({kStepType, &TimerExtension::Step});
  for (auto& s : update->steps) steps.push_back(std::move(s));
  update->steps = std::move(steps);
  FrameLoop::Set(std::move(loop));
  // Room for the fired delays of a busy step, so the step does not allocate as it runs.
  if (RemoveTimers.capacity() < 64) RemoveTimers.reserve(64);
}

void TimerExtension::RegisterStartupHook() {
  Application::AddStartupHook(StartupStage::SubsystemRegistration, -1'000'000, "TimerExtension", &Initialize);
}

void TimerExtension::NextFrame(Action callback) {
  if (_inNextFrame) BufferNextFrame.Add(std::move(callback));
  else OnNextFrame.Add(std::move(callback));
}

void TimerExtension::Delay(float seconds, Action callback) { Timers.push_back({seconds, std::move(callback)}); }

void TimerExtension::Interval(float seconds, Action callback) {
  IntervalTimers.push_back({seconds, seconds, std::move(callback)});
}

int64_t TimerExtension::TotalSeconds(const DateTime& dateTime) {
  double seconds = dateTime.SecondsSince(DateTime::UnixEpoch());
  return static_cast<int64_t>(seconds);  // truncation toward zero
}

// Callbacks that fail are contained: the bookkeeping of each entry is written before its
// callback runs, so a failure neither repeats the callback nor leaves the batch, a delay or
// an interval half-processed; the remaining callbacks of the step still run.
void TimerExtension::Step() {
  if (!Application::isPlaying()) {
    FrameLoop::Set(FrameLoop::GetDefault());
    Timers.clear();
    OnNextFrame.Clear();
    BufferNextFrame.Clear();
    return;
  }

  _inNextFrame = true;
  OnNextFrame.Raise();
  // The batch list is replaced by the buffer: swap the two and empty the new buffer.
  OnNextFrame.Clear();
  OnNextFrame.Swap(BufferNextFrame);
  _inNextFrame = false;

  RemoveTimers.clear();
  const float dt = Time::deltaTime();
  for (size_t i = 0; i < Timers.size(); ++i) {
    float t = Timers[i].Time - dt;
    Timers[i].Time = t;
    if (t <= 0) {
      RemoveTimers.push_back(i);
      // Taken out of the entry (which is removed at the end of the step): the callback may
      // append to Timers and move the entry, and moving allocates nothing.
      Action cb = std::move(Timers[i].Callback);
      if (cb.alive()) Guard("TimerExtension.Delay callback", [&] { cb(); });
    }
  }

  for (size_t i = 0; i < IntervalTimers.size(); ++i) {
    IntervalTimer& it = IntervalTimers[i];
    float t = it.Time - dt;
    if (t <= 0) {
      it.Time = it.StartTime;  // the overshoot is dropped
      Action cb = it.Callback;  // a copy: the callback may append to IntervalTimers
      if (cb.alive()) Guard("TimerExtension.Interval callback", [&] { cb(); });
    } else {
      it.Time = t;
    }
  }

  // Every delay that fired is removed, each once (a fired flag, not value equality, so a new
  // delay equal to a fired one is kept).
  if (!RemoveTimers.empty()) {
    size_t out = 0, r = 0;
    for (size_t i = 0; i < Timers.size(); ++i) {
      if (r < RemoveTimers.size() && RemoveTimers[r] == i) {
        ++r;
        continue;
      }
      if (out != i) Timers[out] = std::move(Timers[i]);
      ++out;
    }
    Timers.resize(out);
  }

  OnUpdate.Raise();
}

void TimerExtension::Reset() {
  OnUpdate.Clear();
  OnNextFrame.Clear();
  BufferNextFrame.Clear();
  Timers.clear();
  IntervalTimers.clear();
  RemoveTimers.clear();
  _inNextFrame = false;
}
