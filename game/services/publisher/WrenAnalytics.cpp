/*
 * Turns each analytics operation into a named static call on the plug-in, with the instance's name
 * as the first argument. GetInstance finds or makes the instance under a lock, and its constructor
 * announces the library before any other call can go out for it. The operations then pass through
 * Call, which looks the plug-in up anew each time. Only Init deals with platform handles, and it
 * releases both before returning.
 */
#include "game/services/publisher/WrenAnalytics.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/services/publisher/CompactJson.h"
#include "game/services/publisher/OutsideServices.h"

WrenAnalytics& WrenAnalytics::Instance() { return GetInstance(std::nullopt); }

WrenAnalytics& WrenAnalytics::GetInstance(const std::optional<std::string>& instanceName) {
  // Absent and empty names share one key, so whichever comes first fixes the name sent from then
  // on: after GetInstance("") the default instance sends "" even to callers that give no name.
  const std::string key = !instanceName || instanceName->empty() ? kDefaultInstanceKey : *instanceName;
  std::lock_guard lock(instanceLock);
  if (!instances) instances = std::make_unique<std::map<std::string, std::unique_ptr<WrenAnalytics>>>();
  // A new instance is constructed under instanceLock and makes two plug-in calls while it is held.
  // The mutex is not recursive, so nothing reached from those calls may ask for an instance.
  auto& slot = (*instances)[key];
  // Made with the name given, filed under the key.
  if (!slot) slot.reset(new WrenAnalytics(instanceName));
  return *slot;
}

// The map owns the instances, so references handed out earlier dangle after this. The next request
// makes a new instance, which announces the library again.
void WrenAnalytics::ResetInstances() {
  std::lock_guard lock(instanceLock);
  instances.reset();
}

WrenAnalytics::WrenAnalytics(std::optional<std::string> instanceName) : _instanceName(std::move(instanceName)) {
  Call("setLibraryName", {NameArg(), std::string(kLibraryName)});
  Call("setLibraryVersion", {NameArg(), std::string(kLibraryVersion)});
}

// An absent name still fills the first position, as an empty variant, so the arguments after it
// keep their places.
WrenPluginArg WrenAnalytics::NameArg() const {
  if (!_instanceName) return std::monostate{};
  return *_instanceName;
}

void WrenAnalytics::Call(const std::string& method, std::vector<WrenPluginArg> args) const {
  OutsideServices::Wren().CallStatic(method, args);
}

// Callers format the line before this check, so that work is done in other builds too; only the
// writing is skipped.
void WrenAnalytics::Diagnostic(const std::string& line) {
  if (engine::Application::isDevelopmentBuild()) engine::Log::Info(line);
}

void WrenAnalytics::Init(const std::string& apiKey, const std::string& trackingID) {
  Diagnostic(engine::Format(std::string(SdkName) + " library version: {0}", kLibraryVersion));
  Diagnostic(engine::Format(std::string(SdkName) + " tracking id: {0}", trackingID));
  WrenPlugin& plugin = OutsideServices::Wren();
  const WrenPluginObject activity = plugin.CurrentActivity();
  Call("init", {NameArg(), activity, apiKey, trackingID});
  const WrenPluginObject application = plugin.CallObject(activity, "getApplication");
  Call("enableForegroundTracking", {NameArg(), application});
  // Both handles are released only after the last call that takes them; the application was
  // obtained through the activity.
  plugin.Release(application);
  plugin.Release(activity);
}

void WrenAnalytics::SetServer(const std::string& value) {
  Diagnostic(engine::Format("WRENANALYTICS:  SetServer {0}", value));
  Call("setServer", {NameArg(), value});
}

void WrenAnalytics::SendEvent(const std::string& evt, const AnalyticsParams* properties) {
  const std::string json = properties ? CompactJson::Write(*properties) : "{}";
  Diagnostic(engine::Format(std::string(SdkName) + " sendEvent {0} with properties {1}", evt, json));
  Call("logEvent", {NameArg(), evt, json});
}

// Sends two arguments and no properties at all, unlike the overload given a null pointer, which
// sends "{}" as a third.
void WrenAnalytics::SendEvent(const std::string& evt) { Call("logEvent", {NameArg(), evt}); }

void WrenAnalytics::SendEvent(const std::string& evt, const AnalyticsParams* properties, bool outOfSession) {
  const std::string json = properties ? CompactJson::Write(*properties) : "{}";
  Call("logEvent", {NameArg(), evt, json, outOfSession});
}

void WrenAnalytics::EnableLog(bool value) {
  _logging = value;
  Call("setDebug", {NameArg(), value});
}

void WrenAnalytics::SetTrackingOptions(const std::vector<std::pair<std::string, bool>>& options) {
  AnalyticsParams map;
  for (const auto& [k, v] : options) map.emplace_back(k, v);
  Call("setTrackingOptions", {NameArg(), CompactJson::Write(map)});
}

void WrenAnalytics::SetAbProperties(const std::string& evt, const AnalyticsParams* properties) {
  Call("setAbProperties", {NameArg(), evt, properties ? CompactJson::Write(*properties) : std::string("{}")});
}

void WrenAnalytics::RemoveAbProperties() { Call("clearAbProperties", {NameArg()}); }

void WrenAnalytics::SetMinTimeBetweenSessionsMillis(int64_t ms) {
  Call("setMinTimeBetweenSessionsMillis", {NameArg(), ms});
}

void WrenAnalytics::EnableCoppaControl() { Call("enableCoppaControl", {NameArg()}); }
void WrenAnalytics::DisableCoppaControl() { Call("disableCoppaControl", {NameArg()}); }
