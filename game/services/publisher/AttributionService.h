#pragma once
// The outside attribution service: started with a developer key and app identifier, it takes
// named events with text parameters, names the device's tracking identifier and logs
// advertisement revenue through its revenue connector.
#include <string>
#include <utility>
#include <vector>

/// Text keys to texts, in order.
using AttributionParams = std::vector<std::pair<std::string, std::string>>;

/// The mediation networks the revenue connector knows.
enum class AttributionMediationNetwork { Mediation, AltMediation };

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void SetDebugOutput(bool enabled) = 0;
  /// Without a conversion listener.
  virtual void Initialize(const std::string& devKey, const std::string& appId) = 0;
  virtual void Start() = 0;
  virtual void SendEvent(const std::string& name, const AttributionParams& parameters) = 0;
  /// The device's tracking identifier.
  virtual std::string DeviceIdentifier() const = 0;
  virtual void StartRevenueConnector() = 0;
  virtual void LogAdRevenue(const std::string& network, AttributionMediationNetwork mediation, double revenue,
                            const std::string& currency, const AttributionParams& parameters) = 0;
};

/// The desktop's stand-in: logs and files each call (keys only as set or not, identifiers
/// masked) and keeps the events and revenue for tests.
class AttributionStandIn : public AttributionService {
 public:
  static constexpr const char* kLabel = "Attribution";
  struct Revenue {
    std::string network;
    AttributionMediationNetwork mediation;
    double revenue;
    std::string currency;
  };

  explicit AttributionStandIn(std::string deviceIdentifier = "desktop-0000-stand-in-device")
      : _deviceIdentifier(std::move(deviceIdentifier)) {}

  void SetDebugOutput(bool enabled) override;
  void Initialize(const std::string& devKey, const std::string& appId) override;
  void Start() override;
  void SendEvent(const std::string& name, const AttributionParams& parameters) override;
  std::string DeviceIdentifier() const override { return _deviceIdentifier; }
  void StartRevenueConnector() override;
  void LogAdRevenue(const std::string& network, AttributionMediationNetwork mediation, double revenue,
                    const std::string& currency, const AttributionParams& parameters) override;

  /// The latest event names and revenue reports (up to `engine::kRecentEntries` each), in order.
  const std::vector<std::string>& events() const { return _events; }
  const std::vector<Revenue>& revenue() const { return _revenue; }

 private:
  std::string _deviceIdentifier;
  std::vector<std::string> _events;
  std::vector<Revenue> _revenue;
};
