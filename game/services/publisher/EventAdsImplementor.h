#pragma once
// The module base: each raiser raises its event with the module's own service and kind in
// front of the given arguments, when the event has listeners.
#include "engine/core/Ref.h"
#include "game/services/publisher/IEventAds.h"

class EventAdsImplementor : public IEventAds, public engine::Trackable {
 public:
  EventAdsImplementor(IAdvertisingService* service, AdType adType) : _service(service), _adType(adType) {}

  AdType adType() const { return _adType; }
  IAdvertisingService* service() const { return _service; }

  void Invoke_OnImpressionDataReceive(const std::string& networkName, const std::string& formatName,
                                      double revenue) override;
  void Invoke_OnAdRequested() override;
  void Invoke_OnAdRespond(AdActionResultType result, int errorCode, const std::string& errorDescription,
                          const std::string& networkName) override;
  void Invoke_OnAdShow(AdActionResultType result, int errorCode, const std::string& errorDescription,
                       const std::string& networkName) override;
  /// Interstitials and banners close with Success. A rewarded advertisement closes with
  /// Success once its reward was granted and with Skip when it was closed before.
  void Invoke_OnAdHide(const std::string& networkName, int errorCode, const std::string& errorDescription) override;
  void Invoke_OnAdClick(const std::string& networkName) override;
  /// Also marks the advertisement now showing as fully watched, for its close.
  void Invoke_OnAdFullyWatch(const std::string& networkName) override;

 private:
  IAdvertisingService* _service;
  AdType _adType;
  /// Set by the reward, read and cleared by the close.
  bool _fullyWatched = false;
};
