#pragma once
// What the local stand-ins of the outside services were asked, in the order they were asked,
// across all of them (so the order of a start-up that spans services can be read back). Each
// call is also written to the log, identifiers masked and keys shown only as set or not set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/RecentList.h"

struct StandInCall {
  /// The service's label ("Mediation", "Metrics", ...).
  std::string service;
  /// The call with its arguments as logged ("SetSdkKey(set)").
  std::string call;
  /// The frame the call was made in (-1: made on a worker thread).
  int64_t frame = 0;
};

class StandInJournal {
 public:
  /// The journal keeps the latest calls only: at this many, the oldest quarter is dropped.
  static constexpr size_t kMaxCalls = engine::kRecentEntries;
  /// Logs "<service> stand-in: <call>" and files the call. Safe from any thread.
  static void Record(const std::string& service, const std::string& call, bool fromWorker = false);
  static std::vector<StandInCall> Calls();
  /// The calls of one service, without the frame.
  static std::vector<std::string> CallsOf(const std::string& service);
  /// "Service.Call" per entry, as asked ("Metrics.Activate(key set)").
  static std::vector<std::string> Names();
  static void Clear();

  /// An identifier as stand-ins log it: its last four characters behind "****" ("****d4e5"),
  /// "****" alone when it has eight characters or fewer, "(none)" when empty.
  static std::string Mask(const std::string& identifier);
  /// A key or token as stand-ins log it: "key set" or "no key", never its text.
  static std::string KeyState(const std::string& key);
};
