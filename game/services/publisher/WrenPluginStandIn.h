#pragma once
// The desktop's stand-in for the publisher analytics plug-in. It takes the same calls with the
// same arguments, logs each (the API key never, the tracking identifier masked), keeps them
// for tests, and appends every event it is sent as one line of JSON to a file, so a developer
// can read what the game sent:
//   {"time":"2026-01-01T12:00:00.000000Z","instance":null,"event":"game_start_level","properties":{"level_number":1}}
#include <mutex>
#include <string>
#include <vector>

#include "game/services/publisher/WrenPlugin.h"

class WrenPluginStandIn : public WrenPlugin {
 public:
  struct Call {
    std::string method;
    std::vector<WrenPluginArg> args;
  };

  /// `eventsFile` empty: no file is written.
  explicit WrenPluginStandIn(std::string eventsFile = "") : _eventsFile(std::move(eventsFile)) {}

  void CallStatic(const std::string& method, const std::vector<WrenPluginArg>& args) override;
  WrenPluginObject CurrentActivity() override;
  WrenPluginObject CallObject(const WrenPluginObject& target, const std::string& method) override;
  void Release(const WrenPluginObject& handle) override;

  /// The latest static calls (up to `engine::kRecentEntries`), in order.
  std::vector<Call> calls() const;
  /// The static calls named `method`.
  std::vector<Call> calls(const std::string& method) const;
  const std::string& eventsFile() const { return _eventsFile; }
  /// Handles handed out and not released yet.
  int openHandles() const;

  /// "<user data folder>/analytics-events.jsonl".
  static std::string DefaultEventsFile();

 private:
  void AppendEventLine(const std::vector<WrenPluginArg>& args);

  std::string _eventsFile;
  mutable std::mutex _mutex;
  std::vector<Call> _calls;
  int _nextHandle = 1;
  int _openHandles = 0;
};
