/*
 * Runs the interstitial load cycle: start, closing and the delayed retry of the shared base all go
 * through LoadInterstitial, which also keeps the request counters.
 */
#include "game/services/publisher/MediationInterstitialModuleImplementor.h"

#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/MetricsEvents.h"
#include "game/services/publisher/OutsideServices.h"

void MediationInterstitialModuleImplementor::Initialize() {
  MediationAdEvents& events = OutsideServices::Mediation().Interstitial;
  // Listen sets the unit identifier that the load below needs.
  Listen(events);
  events.Hidden.Add(this, &MediationInterstitialModuleImplementor::Hidden);
  LoadInterstitial();
}

void MediationInterstitialModuleImplementor::LoadInterstitial() {
  _available = false;
  // Reported before the increment: the first request sends 0 and 0, a retry after one failure 0
  // and 1, and the first request after a close 1 and 0.
  MetricsEvents::InterstitialAdRequest(_countInter, _retryInterCount);
  ++_retryInterCount;
  OutsideServices::Mediation().LoadInterstitial(_adUnitId);
  Invoke_OnAdRequested();
}

bool MediationInterstitialModuleImplementor::IsInterstitialAvailable() const {
  return _available && OutsideServices::Mediation().IsInterstitialReady(_adUnitId);
}

void MediationInterstitialModuleImplementor::ShowInterstitial(const std::string&) {
  Kestrova::LogWarning("Interstitials are not shown by this game");
}

void MediationInterstitialModuleImplementor::Hidden(std::string unit, MediationAdInfo info) {
  if (!Mine(unit)) return;
  ++_countInter;
  _retryInterCount = 0;
  Invoke_OnAdHide(info.NetworkName, 0, "");
  LoadInterstitial();
}
