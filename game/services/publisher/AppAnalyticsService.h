#pragma once
// The second outside mobile analytics service: a dependency check that completes on a worker
// task, a default instance with a log level, and named events with or without typed
// parameters.
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

enum class AppAnalyticsDependencyStatus { Available, Missing, Outdated, Unknown };
/// "Available", "Missing", ...
const char* AppAnalyticsDependencyStatusName(AppAnalyticsDependencyStatus status);

struct AppAnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

class AppAnalyticsService {
 public:
  virtual ~AppAnalyticsService() = default;
  /// Checks the service's dependencies; `then` runs on a worker thread with the result.
  virtual void CheckDependenciesAsync(std::function<void(AppAnalyticsDependencyStatus)> then) = 0;
  /// Touches the default instance (safe from the worker).
  virtual void TouchDefaultInstance() = 0;
  /// Safe from the worker.
  virtual void SetLogLevel(int level) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) = 0;
};

/// The desktop's stand-in: the check runs on a thread of its own and answers with the status
/// set; calls are logged and filed; events are kept for tests.
class AppAnalyticsStandIn : public AppAnalyticsService {
 public:
  static constexpr const char* kLabel = "AppAnalytics";
  struct Event {
    std::string name;
    std::vector<AppAnalyticsParameter> parameters;
  };

  explicit AppAnalyticsStandIn(AppAnalyticsDependencyStatus status = AppAnalyticsDependencyStatus::Available)
      : _status(status) {}
  ~AppAnalyticsStandIn() override;

  void CheckDependenciesAsync(std::function<void(AppAnalyticsDependencyStatus)> then) override;
  void TouchDefaultInstance() override;
  void SetLogLevel(int level) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) override;

  void SetDependencyStatus(AppAnalyticsDependencyStatus status) { _status = status; }
  /// Waits for the dependency check's worker to finish.
  void WaitForDependencyCheck();
  /// The log level set (0 until set).
  int logLevel() const;
  const std::vector<Event>& events() const { return _events; }

 private:
  AppAnalyticsDependencyStatus _status;
  std::thread _worker;
  mutable std::mutex _mutex;
  int _logLevel = 0;
  std::vector<Event> _events;
};
