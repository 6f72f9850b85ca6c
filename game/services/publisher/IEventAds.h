#pragma once
// The events of an advertisement module, and the raisers its implementation calls. Each event
// carries the module's service and kind first; the argument orders differ (a close names the
// network before the error).
#include <string>

#include "engine/core/Event.h"
#include "game/services/publisher/AdActionResultType.h"
#include "game/services/publisher/AdType.h"

class IAdvertisingService;

class IEventAds {
 public:
  virtual ~IEventAds() = default;

  /// service, kind, network name, format name, revenue.
  engine::Event<IAdvertisingService*, AdType, std::string, std::string, double> OnImpressionDataReceive;
  /// service, kind.
  engine::Event<IAdvertisingService*, AdType> OnAdRequested;
  /// service, kind, result, error code, error description, network name.
  engine::Event<IAdvertisingService*, AdType, AdActionResultType, int, std::string, std::string> OnAdRespond;
  /// service, kind, result, error code, error description, network name.
  engine::Event<IAdvertisingService*, AdType, AdActionResultType, int, std::string, std::string> OnAdOpened;
  /// service, kind, result, network name, error code, error description.
  engine::Event<IAdvertisingService*, AdType, AdActionResultType, std::string, int, std::string> OnAdClosed;
  /// service, kind, network name.
  engine::Event<IAdvertisingService*, AdType, std::string> OnAdClick;
  /// service, kind, network name.
  engine::Event<IAdvertisingService*, AdType, std::string> OnAdsFullyWatch;

  virtual void Invoke_OnImpressionDataReceive(const std::string& networkName, const std::string& formatName,
                                              double revenue) = 0;
  virtual void Invoke_OnAdRequested() = 0;
  virtual void Invoke_OnAdRespond(AdActionResultType result, int errorCode, const std::string& errorDescription,
                                  const std::string& networkName) = 0;
  virtual void Invoke_OnAdShow(AdActionResultType result, int errorCode, const std::string& errorDescription,
                               const std::string& networkName) = 0;
  virtual void Invoke_OnAdHide(const std::string& networkName, int errorCode, const std::string& errorDescription) = 0;
  virtual void Invoke_OnAdClick(const std::string& networkName) = 0;
  virtual void Invoke_OnAdFullyWatch(const std::string& networkName) = 0;
};
