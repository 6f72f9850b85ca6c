#pragma once
// The outside mobile metrics service: activated with an API key, it reports events with a
// parameter map and sends its buffer on request.
#include <string>

#include "game/services/publisher/AnalyticsValue.h"

class MetricsService {
 public:
  virtual ~MetricsService() = default;
  virtual void Activate(const std::string& apiKey) = 0;
  virtual void ReportEvent(const std::string& name, const AnalyticsParams& parameters) = 0;
  /// Sends the buffered events at once.
  virtual void SendEventsBuffer() = 0;
};

/// The desktop's stand-in: logs each call (the key only as set or not) and files it in the
/// stand-in journal; reported events are kept for tests.
class MetricsStandIn : public MetricsService {
 public:
  static constexpr const char* kLabel = "Metrics";
  struct Event {
    std::string name;
    AnalyticsParams parameters;
  };

  void Activate(const std::string& apiKey) override;
  void ReportEvent(const std::string& name, const AnalyticsParams& parameters) override;
  void SendEventsBuffer() override;

  bool activated() const { return _activated; }
  /// The latest reported events (up to `engine::kRecentEntries`), in order.
  const std::vector<Event>& events() const { return _events; }
  /// Events reported but not sent yet.
  size_t buffered() const { return _buffered; }

 private:
  bool _activated = false;
  std::vector<Event> _events;
  size_t _buffered = 0;
};
