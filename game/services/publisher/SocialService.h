#pragma once
// The outside social-network service and its advertisement network.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class SocialService {
 public:
  virtual ~SocialService() = default;
  /// `completed` runs (later, on the main thread) once the service has started or given up.
  virtual void Initialize(std::function<void()> completed) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetAdvertiserTracking(bool enabled) = 0;
  virtual void SetAdvertiserIdCollection(bool enabled) = 0;
  virtual void ActivateApp() = 0;
};

class SocialAdNetworkService {
 public:
  virtual ~SocialAdNetworkService() = default;
  virtual void Initialize() = 0;
  virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) = 0;
};

/// The desktop's stand-in of the social service: its start completes in the next frame, as
/// having started or not (settable).
class SocialStandIn : public SocialService, public engine::Trackable {
 public:
  static constexpr const char* kLabel = "Social";
  void Initialize(std::function<void()> completed) override;
  bool IsInitialized() const override { return _initialized; }
  void SetAdvertiserTracking(bool enabled) override;
  void SetAdvertiserIdCollection(bool enabled) override;
  void ActivateApp() override;

  /// Whether a start succeeds (default true).
  void SetStarts(bool starts) { _starts = starts; }

 private:
  engine::Routine Complete(std::function<void()> completed);
  bool _starts = true;
  bool _initialized = false;
};

class SocialAdNetworkStandIn : public SocialAdNetworkService {
 public:
  static constexpr const char* kLabel = "SocialAdNetwork";
  void Initialize() override;
  void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) override;
};
