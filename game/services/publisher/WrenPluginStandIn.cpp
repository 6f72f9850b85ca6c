/*
 * Imitates the analytics plug-in locally: a static call is turned into masked log text, kept in a
 * bounded list and, for "logEvent", appended to the events file. One mutex guards the list, the
 * file and the handle counters, since calls may come from any thread. Handles are plain numbered
 * records, counted when given out and when released, so a caller that forgets a Release shows up
 * in openHandles.
 */
#include "game/services/publisher/WrenPluginStandIn.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RecentList.h"
#include "game/services/publisher/CompactJson.h"
#include "game/services/publisher/StandInJournal.h"

namespace {

std::string ArgText(const WrenPluginArg& a) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // The last branch takes the handle, so {"activity", 1} reads "activity#1". A type added to
        // the variant lands there too and does not compile without its own branch, unless it has a
        // kind and an id.
        if constexpr (std::is_same_v<V, std::monostate>) return "null";
        else if constexpr (std::is_same_v<V, std::string>) return CompactJson::WriteString(v);
        else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
        else if constexpr (std::is_same_v<V, int64_t>) return std::to_string(v);
        else return v.kind + "#" + std::to_string(v.id);
      },
      a);
}

// Null means either that the argument is missing or that it is not a text. The pointer reaches
// into `args` and is valid only as long as that vector is.
const std::string* Text(const std::vector<WrenPluginArg>& args, size_t i) {
  return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

std::string UtcStamp() {
  const engine::DateTime t = engine::Clock::Current().UtcNow();
  // Dividing by ten turns ticks into microseconds and cuts the rest off: 1234567 ticks past the
  // second give 123456, printed as ".123456".
  const int64_t micros = (t.ticks % engine::DateTime::kTicksPerSecond) / 10;
  return engine::Format("{0:D4}-{1:D2}-{2:D2}T{3:D2}:{4:D2}:{5:D2}.{6:D6}Z", t.year(), t.month(), t.day(), t.hour(),
                        t.minute(), t.second(), micros);
}

}  // namespace

void WrenPluginStandIn::CallStatic(const std::string& method, const std::vector<WrenPluginArg>& args) {
  std::string shown;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = ArgText(args[i]);
    // "init" [name, activity, apiKey, trackingID]: the key is never written, the identifier masked.
    if (method == "init" && i == 2) a = StandInJournal::KeyState(Text(args, 2) ? *Text(args, 2) : "");
    if (method == "init" && i == 3) a = StandInJournal::Mask(Text(args, 3) ? *Text(args, 3) : "");
    shown += (i ? ", " : "") + a;
  }
  {
    std::lock_guard lock(_mutex);
    // The arguments are kept as passed; masking applies to the log text only.
    engine::KeepRecent(_calls, Call{method, args});
    // AppendEventLine takes no lock of its own. Calling it under this one keeps lines from
    // different threads whole and in the same order as the list.
    if (method == "logEvent") AppendEventLine(args);
  }
  engine::Log::Info("Wren plug-in stand-in: " + method + "(" + shown + ")");
}

void WrenPluginStandIn::AppendEventLine(const std::vector<WrenPluginArg>& args) {
  if (_eventsFile.empty()) return;
  // "logEvent" [name, evt] / [name, evt, json] / [name, evt, json, outOfSession].
  AnalyticsValue instance;
  // Without a name the value stays at its default and is written as null, which keeps the unnamed
  // instance apart from one named "".
  if (const std::string* name = Text(args, 0)) instance = *name;
  std::string line = "{\"time\":" + CompactJson::WriteString(UtcStamp()) + ",\"instance\":" +
                     CompactJson::Write(instance) + ",\"event\":" + CompactJson::WriteString(Text(args, 1) ? *Text(args, 1) : "");
  // The properties are the bridge's own compact JSON, kept as they are.
  line += ",\"properties\":" + (Text(args, 2) ? *Text(args, 2) : std::string("{}"));
  if (args.size() > 3)
    if (const bool* out = std::get_if<bool>(&args[3])) line += std::string(",\"outOfSession\":") + (*out ? "true" : "false");
  line += "}\n";
  // Opened and closed for each event, so a line is on file once the call is over. Binary mode
  // keeps "\n" a single byte on Windows. A failure is logged and not thrown, and the call stays in
  // the list.
  std::ofstream file(_eventsFile, std::ios::app | std::ios::binary);
  if (!file || !(file << line)) engine::Log::Error("Wren plug-in stand-in: cannot append to " + _eventsFile);
}

WrenPluginObject WrenPluginStandIn::CurrentActivity() {
  std::lock_guard lock(_mutex);
  ++_openHandles;
  return {"activity", _nextHandle++};
}

WrenPluginObject WrenPluginStandIn::CallObject(const WrenPluginObject& target, const std::string& method) {
  std::lock_guard lock(_mutex);
  // The returned object is a handle of its own: WrenAnalytics::Init takes an activity and an
  // application, and needs two releases to bring the count back.
  ++_openHandles;
  return {method == "getApplication" ? "application" : target.kind + "." + method, _nextHandle++};
}

void WrenPluginStandIn::Release(const WrenPluginObject&) {
  std::lock_guard lock(_mutex);
  // Handles are counted, not tracked, so it makes no difference here which one is passed.
  --_openHandles;
}

std::vector<WrenPluginStandIn::Call> WrenPluginStandIn::calls() const {
  std::lock_guard lock(_mutex);
  return _calls;
}

std::vector<WrenPluginStandIn::Call> WrenPluginStandIn::calls(const std::string& method) const {
  std::lock_guard lock(_mutex);
  std::vector<Call> out;
  for (const Call& c : _calls)
    if (c.method == method) out.push_back(c);
  return out;
}

int WrenPluginStandIn::openHandles() const {
  std::lock_guard lock(_mutex);
  return _openHandles;
}

std::string WrenPluginStandIn::DefaultEventsFile() {
  return (std::filesystem::path(engine::Application::userDataPath()) / "analytics-events.jsonl").string();
}
