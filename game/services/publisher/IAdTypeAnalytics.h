/*
 * Defines the calls through which an advertisement's life is reported, from request and load
 * through opening or failure to reward, click, close and revenue. Implementations are told the
 * service, network and placement as plain strings on each call, so the interface itself keeps no
 * state between them. A second class answers the reporting calls with empty bodies, for kinds that
 * have nothing to send.
 */
#pragma once
// The analytics of one advertisement kind; `sdk` is the advertising service's `ServiceName`.
#include <string>

class IAdTypeAnalytics {
 public:
  // `Kestrova.cpp` owns the implementations through `unique_ptr<IAdTypeAnalytics>`, so they are
  // deleted through this base and need the virtual destructor.
  virtual ~IAdTypeAnalytics() = default;
  /// "video", "interstitial" or "banner": the kind the tracker files it under.
  virtual std::string AdTypeName() const = 0;
  virtual void NotifyAdRequested(const std::string& sdk) = 0;
  virtual void NotifyAdLoaded(const std::string& sdk, const std::string& network) = 0;
  virtual void NotifyAdOpened(const std::string& sdk, const std::string& network, const std::string& placement) = 0;
  virtual void NotifyAdShowFailed(const std::string& sdk, const std::string& network, const std::string& placement,
                                  int errorCode, const std::string& errorDescription) = 0;
  virtual void NotifyAdSucceeded(const std::string& sdk, const std::string& network, const std::string& placement) = 0;
  virtual void NotifyAdClosed(const std::string& sdk, const std::string& network, const std::string& placement) = 0;
  virtual void NotifyAdClicked(const std::string& sdk, const std::string& network, const std::string& placement) = 0;
  // Carries the format and revenue but no placement, unlike the opening, closing and click calls.
  virtual void NotifyImpressionDataReady(const std::string& sdk, const std::string& network,
                                         const std::string& format, double revenue) = 0;
};

/// The analytics of a kind that reports nothing (interstitials and banners in this game).
class SilentAdTypeAnalytics : public IAdTypeAnalytics {
 public:
  // `AdTypeName` is not overridden in this class, so it stays abstract and a subclass must still
  // name its kind.
  void NotifyAdRequested(const std::string&) override {}
  void NotifyAdLoaded(const std::string&, const std::string&) override {}
  void NotifyAdOpened(const std::string&, const std::string&, const std::string&) override {}
  void NotifyAdShowFailed(const std::string&, const std::string&, const std::string&, int, const std::string&) override {}
  void NotifyAdSucceeded(const std::string&, const std::string&, const std::string&) override {}
  void NotifyAdClosed(const std::string&, const std::string&, const std::string&) override {}
  void NotifyAdClicked(const std::string&, const std::string&, const std::string&) override {}
  void NotifyImpressionDataReady(const std::string&, const std::string&, const std::string&, double) override {}
};
