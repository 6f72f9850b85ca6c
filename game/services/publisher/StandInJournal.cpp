/*
 * Keeps one process-wide, bounded list of calls behind a mutex. Record appends to it and writes
 * the log line, while the readers copy out under the same lock, so a caller holds a snapshot that
 * later calls do not change. Record files and logs its text as given: Mask and KeyState have to be
 * applied while that text is being built.
 */
#include "game/services/publisher/StandInJournal.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
// Built on first use, so a call made during static initialization still finds it constructed.
std::mutex& JournalMutex() {
  static std::mutex m;
  return m;
}
std::vector<StandInCall>& Entries() {
  static std::vector<StandInCall> calls;
  return calls;
}
}  // namespace

void StandInJournal::Record(const std::string& service, const std::string& call, bool fromWorker) {
  // Frame time is main-thread state: a worker's call is filed without it.
  const int64_t frame = fromWorker ? -1 : engine::Time::frameCount();
  {
    std::lock_guard lock(JournalMutex());
    engine::KeepRecent(Entries(), StandInCall{service, call, frame}, kMaxCalls);
  }
  // Written after the lock is released, so with several threads the log order can differ from the
  // filed order.
  engine::Log::Info(service + " stand-in: " + call);
}

std::vector<StandInCall> StandInJournal::Calls() {
  std::lock_guard lock(JournalMutex());
  return Entries();
}

std::vector<std::string> StandInJournal::CallsOf(const std::string& service) {
  std::lock_guard lock(JournalMutex());
  std::vector<std::string> out;
  for (const StandInCall& c : Entries())
    if (c.service == service) out.push_back(c.call);
  return out;
}

std::vector<std::string> StandInJournal::Names() {
  std::lock_guard lock(JournalMutex());
  std::vector<std::string> out;
  for (const StandInCall& c : Entries()) out.push_back(c.service + "." + c.call);
  return out;
}

void StandInJournal::Clear() {
  std::lock_guard lock(JournalMutex());
  Entries().clear();
}

std::string StandInJournal::Mask(const std::string& identifier) {
  if (identifier.empty()) return "(none)";
  if (identifier.size() <= 8) return "****";
  return "****" + identifier.substr(identifier.size() - 4);
}

std::string StandInJournal::KeyState(const std::string& key) { return key.empty() ? "no key" : "key set"; }
