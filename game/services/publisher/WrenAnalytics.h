#pragma once
// The bridge to the publisher analytics service. It keeps named instances (the default one
// filed under "$default_instance"), and every operation is one static call on the plug-in
// class with the instance's name first; event properties travel as one compact JSON text.
// Nothing comes back: every call is fire-and-forget. Diagnostic lines are written in
// development builds only, and never with the API key.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/services/publisher/AnalyticsValue.h"
#include "game/services/publisher/WrenPlugin.h"

class WrenAnalytics {
 public:
  static constexpr const char* SdkName = "WRENANALYTICS";
  static constexpr const char* kLibraryName = "wren-analytics-native";
  static constexpr const char* kLibraryVersion = "1.7.3";
  static constexpr const char* kDefaultInstanceKey = "$default_instance";

  /// `GetInstance(none)`.
  static WrenAnalytics& Instance();
  /// The instance for `instanceName`, made on first request; an empty or absent name is the
  /// default instance. Safe from any thread.
  static WrenAnalytics& GetInstance(const std::optional<std::string>& instanceName);

  /// "init" [name, activity, apiKey, trackingID], then "enableForegroundTracking" [name,
  /// the activity's application].
  void Init(const std::string& apiKey, const std::string& trackingID);
  /// "setServer" [name, value].
  void SetServer(const std::string& value);
  /// "logEvent" [name, evt, JSON of properties]; none sends "{}".
  void SendEvent(const std::string& evt, const AnalyticsParams* properties);
  void SendEvent(const std::string& evt, const AnalyticsParams& properties) { SendEvent(evt, &properties); }
  /// "logEvent" [name, evt].
  void SendEvent(const std::string& evt);
  /// "logEvent" [name, evt, JSON of properties, outOfSession].
  void SendEvent(const std::string& evt, const AnalyticsParams* properties, bool outOfSession);
  /// "setDebug" [name, value].
  void EnableLog(bool value);
  /// "setTrackingOptions" [name, JSON of options] (text to flag).
  void SetTrackingOptions(const std::vector<std::pair<std::string, bool>>& options);
  /// "setAbProperties" [name, evt, JSON of properties].
  void SetAbProperties(const std::string& evt, const AnalyticsParams* properties);
  /// "clearAbProperties" [name].
  void RemoveAbProperties();
  /// "setMinTimeBetweenSessionsMillis" [name, ms].
  void SetMinTimeBetweenSessionsMillis(int64_t ms);
  /// "enableCoppaControl" [name] / "disableCoppaControl" [name].
  void EnableCoppaControl();
  void DisableCoppaControl();
  /// No call: only remembered.
  void SetPrivacyRestrictionCoppa(bool value) { _enableCoppa = value; }

  /// The name the instance was made with (none for the default one asked without a name).
  const std::optional<std::string>& instanceName() const { return _instanceName; }

  /// Forgets every instance: tests and tools only (the game never removes one).
  static void ResetInstances();

 private:
  explicit WrenAnalytics(std::optional<std::string> instanceName);
  void Call(const std::string& method, std::vector<WrenPluginArg> args) const;
  WrenPluginArg NameArg() const;
  static void Diagnostic(const std::string& line);

  bool _enableCoppa = false;
  bool _logging = false;
  std::optional<std::string> _instanceName;

  static inline std::mutex instanceLock;
  static inline std::unique_ptr<std::map<std::string, std::unique_ptr<WrenAnalytics>>> instances;
};
