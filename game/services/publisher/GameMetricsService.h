#pragma once
// The outside game-analytics service: started once, it listens to the mediation service's
// (and optionally a second network's) impression data.
class GameMetricsService {
 public:
  virtual ~GameMetricsService() = default;
  virtual void Initialize() = 0;
  virtual void SubscribeMediationImpressions() = 0;
  virtual void SubscribeAltMediationImpressions() = 0;
};

/// The desktop's stand-in: logs and files each call and remembers the subscriptions.
class GameMetricsStandIn : public GameMetricsService {
 public:
  static constexpr const char* kLabel = "GameMetrics";
  void Initialize() override;
  void SubscribeMediationImpressions() override;
  void SubscribeAltMediationImpressions() override;

  bool hearsMediation() const { return _mediation; }
  bool hearsAltMediation() const { return _altMediation; }

 private:
  bool _mediation = false;
  bool _altMediation = false;
};
